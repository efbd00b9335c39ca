/*
 * Checks the record of options an FFT graph starts from and how a dialog runner edits it. The
 * defaults are read against a growing set of columns, and the same kind of record is then passed
 * to a runner that cancels and to one that edits it in place.
 */
#include <gtest/gtest.h>

#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

class GFFTGraphOptionsTest : public DataWorldFixture {};

TEST_F(GFFTGraphOptionsTest, DefaultsNameTimeOnlyWhenSomeColumnHasThatName)
{
    GFFTGraphOptions record = GFFTGraphOptions::GetDefaults();
    EXPECT_EQ(record.baseColumnName, "");
    EXPECT_EQ(record.titleColor, GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    EXPECT_EQ(record.majorTickColor, GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray));
    EXPECT_EQ(record.minorTickColor, GDrawing::GetNamedColor(GDrawing::kNamedColorLightGray));
    EXPECT_EQ(record.frequencyMinimum, -10.0);
    EXPECT_EQ(record.magnitudeMaximum, 10.0);
    EXPECT_TRUE(record.titleSet && record.baseColumnNameSet && record.dataColumnIDsSet &&
                record.magnitudeMaximumSet);

    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "Signal", {1.0, 2.0});
    // Signal alone leaves the name empty; Time then joins the same set and the next call returns
    // it, so the columns are looked up at each call.
    EXPECT_EQ(GFFTGraphOptions::GetDefaults().baseColumnName, "");
    m_Build.Column(run, "Time", {0.0, 1.0}, "s");
    EXPECT_EQ(GFFTGraphOptions::GetDefaults().baseColumnName, "Time");
}

TEST_F(GFFTGraphOptionsTest, UnscriptedRunnerCancelsAndScriptedOneEditsTheRecord)
{
    GFFTGraphOptions record = GFFTGraphOptions::GetDefaults();
    GCancellingDialogRunner cancelling;
    EXPECT_FALSE(cancelling.RunFFTGraphOptionsDialog(&record));

    ScriptedDialogRunner runner;
    runner.m_EditFFTGraph = [](GFFTGraphOptions& edited) { edited.showPeakFrequency = true; };
    EXPECT_TRUE(GetDialogRunner().RunFFTGraphOptionsDialog(&record));
    EXPECT_TRUE(record.showPeakFrequency);
    // The runner stored its copy before the edit ran, so it still holds false.
    ASSERT_EQ(runner.m_FFTGraphRecords.size(), 1u);
    EXPECT_FALSE(runner.m_FFTGraphRecords[0].showPeakFrequency);
}

}  // namespace
