// Draws the graph option dialogs into PNGs (build/tests/dialog-pictures), for looking at.
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

class GraphDialogPicturesTest : public DialogsFixture {};

// The pictures returned by GrabToPng are not examined here: the test shows that each dialog can be
// built, filled and drawn, and leaves their look to the eye.
TEST_F(GraphDialogPicturesTest, DrawsEachDialogAndPage)
{
    GDataSet* run = m_Build.Set("Run 1");
    m_Build.Column(run, "Time", {1.0});
    // The id is kept because the traces, histogram columns and FFT data columns are given by id,
    // while the x axis goes by column name.
    const int height = m_Build.Column(run, "Height", {1.0})->GetID();
    GCartesianGraphOptions options;
    options.graph.title = "Falling ball";
    options.axes.x.columnNames = {"Time", "Height"};
    options.axes.x.columnName = "Time";
    options.axes.y.xColumnName = "Time";
    options.axes.y.traceIDs = {height};
    options.axes.y.label = "Height (m)";

    // The second constructor argument stays empty here and below, as no OK is pressed in this
    // test.
    CWinXOptionsDlg x(nullptr, {});
    x.SetOptions(options.axes.x);
    GrabToPng(&x, "x-axis-options");
    CWinYOptionsDlg y(nullptr, {});
    y.SetOptions(options.axes.y);
    GrabToPng(&y, "y-axis-options");

    // The last page is static and may be left over from an earlier sheet, so it is reset before
    // the sheet is made; otherwise the first picture could show the wrong page.
    CWinGraphCartesianOptionsMultiDlg::s_nLastPage = 0;
    CWinGraphCartesianOptionsMultiDlg sheet("Graph Options", {});
    sheet.SetOptions(options);
    sheet.EnterCurrentPage();
    GrabToPng(&sheet, "cartesian-graph-options");
    // The same sheet is reused, so the axes page is drawn from the options set above.
    sheet.SetActivePage(1);
    GrabToPng(&sheet, "cartesian-axes-options");

    GHistogramGraphOptions histogram;
    histogram.graph.title = "Heights";
    histogram.counts.columns = {height};
    histogram.bin.label = "Height (m)";
    CWinGraphHistogramOptionsMultiDlg::s_nLastPage = 0;
    CWinGraphHistogramOptionsMultiDlg histogramSheet("Histogram Graph Options", {});
    histogramSheet.SetOptions(histogram);
    histogramSheet.EnterCurrentPage();
    GrabToPng(&histogramSheet, "histogram-graph-options");
    histogramSheet.SetActivePage(1);
    GrabToPng(&histogramSheet, "histogram-bin-and-counts-options");

    GFFTGraphOptions fft;
    fft.title = "Spectrum";
    fft.baseColumnName = "Time";
    fft.dataColumnIDs = {height};
    fft.frequencyLabel = "Frequency (Hz)";
    CWinGraphFFTOptionsDlg fftDialog(nullptr, {});
    fftDialog.SetOptions(fft);
    GrabToPng(&fftDialog, "fft-graph-options");
    SUCCEED();
}

}  // namespace
