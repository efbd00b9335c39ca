# The layers of the program, written once: from the bottom layer up, each entry is a layer's
# name, a colon and its folders (comma-separated). A file may include headers of its own layer
# and of the layers below it; an include of a higher layer's header fails the build (see
# cmake/ScanForUpwardIncludes.cmake), unless it is listed in TABULIX_LAYER_EXCEPTIONS below.
# The order is the one the code keeps (include counts between folders, measured):
#  - Math below Data: eleven data files use the math engine, two math files know a data set.
#  - Drawing above Data: it draws columns; two data files take colours from its named table.
#  - Sources below the page: six document files reach the source server, one import file
#    the page's dialogs.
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

# The upward includes that remain, each "file header". This list only shrinks: an include that
# is not listed fails the build, and so does a line whose include is gone.
set(TABULIX_LAYER_EXCEPTIONS
    # Math -> Data: a function model fits the columns of a data set.
    "GSource/Math/GFunctionModel.cpp GSource/Data/GDataSet.h"
    "GSource/Math/GFunctionModel.h GSource/Data/GData.h"
    # Data -> Drawing: a new data set's columns take their colours from the named colours.
    "GSource/Data/GDataSet.cpp GSource/Drawing/GDrawing.h"
    "GSource/Data/GDataWorldCreate.cpp GSource/Drawing/GDrawing.h"
    # Data -> Page: the data world tells pages, tables and graphs about changed data, asks the
    # user through the page's dialogs and checks the page part of a pasted fragment.
    "GSource/Data/GColumnCells.cpp GSource/PageObjects/GUITable.h"
    "GSource/Data/GDataExamine.cpp GSource/Graphs/GUIGraph.h"
    "GSource/Data/GDataWorld.cpp GSource/Document/GPage.h"
    "GSource/Data/GDataWorldAccess.cpp GSource/Document/GPage.h"
    "GSource/Data/GDataWorldAccess.cpp GSource/PageObjects/GUITable.h"
    "GSource/Data/GDataWorldDelete.cpp GSource/Document/GDialogFrontEnds.h"
    "GSource/Data/GDataWorldFragments.cpp GSource/Document/GDocument.h"
    "GSource/Data/GDataWorldFragments.cpp GSource/Document/GDocumentFragmentCheck.h"
    # Sources -> Page: the calculator import asks through the page's dialogs.
    "GSource/Sources/GTIImport.cpp GSource/Document/GDialogFrontEnds.h")
