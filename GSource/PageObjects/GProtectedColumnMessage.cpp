/*
 * Chooses the text by whether the column has a data source, so one both computed and locked is
 * reported as computed.
 */
#include "GSource/PageObjects/GProtectedColumnMessage.h"

#include <string>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "Resources/StringIDs.h"

void ShowProtectedColumnMessage(const GColumn& column)
{
    const int stringID =
        column.HasDataSource() ? GStringID::kCalculatedColumn : GStringID::kLockedColumn;
    MessageBoxOK(ReplaceAll(LoadResourceString(stringID), "%s", column.GetQualifiedName()));
}
