#include <gtest/gtest.h>

#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GSelectedDataSetsHiddenTest : public DataWorldFixture {};

// A selection naming a column of a shown set, that set, and a hidden set keeps the shown one.
TEST_F(GSelectedDataSetsHiddenTest, HiddenDataSetsAreLeftOutOfTheSelection)
{
    GDataSet* shown = m_Build.Set("Run 1");
    GColumn* column = m_Build.Column(shown, "Time");
    GDataSet* hidden = m_Build.Set("Fits");
    hidden->SetShowInDataBrowser(false);
    m_BrowserWindow.m_State.m_SelectedIDs = {column->GetID(), shown->GetID(), hidden->GetID()};

    std::vector<int32_t> ids;
    SendMessageToBrain(GDataMsg::kGetSelectedDataSets, &ids);
    EXPECT_EQ(ids, std::vector<int32_t>{shown->GetID()});
}

}  // namespace
