/*
 * Loads a bitmap by number: 12 becomes ":/Bitmaps/12.png".
 */
#include "WSource/Shell/CWinBitmap.h"

#include <QString>

QImage CWinBitmap::LoadResource(int resourceID)
{
    return QImage(QStringLiteral(":/Bitmaps/%1.png").arg(resourceID));
}
