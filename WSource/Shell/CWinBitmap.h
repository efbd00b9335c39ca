// The program's own bitmaps, stored as resources under their resource numbers.
#pragma once

#include <QImage>

class CWinBitmap {
public:
    // The bitmap with that resource number; a null image (0 × 0) when there is none.
    static QImage LoadResource(int resourceID);
};
