# The layers of the program, written once: from the bottom layer up, each entry is a layer's
# name, a colon and its folders (comma-separated). A file may include headers of its own layer
# and of the layers below it; an include of a higher layer's header fails the build (see
# cmake/ScanForUpwardIncludes.cmake), unless it is listed in TABULIX_LAYER_EXCEPTIONS below.
# The order is the one the code keeps (include counts between folders, measured):
#  - Math below Data: calculated columns and function models use the math engine. A function
#    model is a data object, so it lives beside the data set that holds it; the fit in Math
#    works on the small interface the model implements (GFitModel).
#  - Drawing above Data: it draws columns; the named colours data takes live in Core.
#  - Sources below the page: six document files reach the source server.
#  - Page is one layer: the document, the page objects and the graphs call each other.
#  - WSource is one layer: the shell runs the dialogs, the dialogs use the shell's controls.
set(TABULIX_LAYERS
    "Resources:Resources"
    "Pace:Pace"
    "Platform:Platform"
    "Core:GSource/Core"
    "Math:GSource/Math"
    "Data:GSource/Data"
    "Drawing:GSource/Drawing"
    "Sources:GSource/Sources"
    "Page:GSource/Document,GSource/PageObjects,GSource/Graphs"
    "Application:GSource/Application"
    "WSource:WSource"
    "app:app")

# The upward includes that remain, each "file header": none. This list only shrinks: an include
# that is not listed fails the build, and so does a line whose include is gone.
set(TABULIX_LAYER_EXCEPTIONS)
