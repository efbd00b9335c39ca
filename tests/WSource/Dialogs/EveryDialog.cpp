#include "tests/WSource/Dialogs/EveryDialog.h"

#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"
#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinHelperCurveFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperIntegralOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLegendOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLinearFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperStatisticsOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"
#include "WSource/Shell/CAboutDlg.h"
#include "WSource/Shell/CAboutQuorvaneDlg.h"
#include "WSource/Shell/CWinTipDlg.h"

namespace {

// A dialog made with no parent and its record's defaults, its controls filled.
template <class Dialog>
DialogMaker Filled(const std::string& name)
{
    return {name, [] {
                auto dialog = std::make_unique<Dialog>(nullptr);
                dialog->InitControls();
                return std::unique_ptr<QDialog>(std::move(dialog));
            }};
}

// A dialog whose controls are all filled when it is made.
template <class Dialog>
DialogMaker Made(const std::string& name)
{
    return {name, [] { return std::unique_ptr<QDialog>(std::make_unique<Dialog>(nullptr)); }};
}

template <class Dialog, class Record>
DialogMaker WithOptions(const std::string& name, Record record = Record{})
{
    return {name, [record] {
                auto dialog = std::make_unique<Dialog>(nullptr);
                dialog->SetOptions(record);
                return std::unique_ptr<QDialog>(std::move(dialog));
            }};
}

template <class SheetType, class Record>
DialogMaker Sheet(const std::string& caption, Record record, int pages)
{
    return {caption,
            [caption, record] {
                auto sheet = std::make_unique<SheetType>(caption);
                sheet->SetDialogData(record);
                sheet->SetActivePage(0);
                sheet->EnterCurrentPage();
                return std::unique_ptr<QDialog>(std::move(sheet));
            },
            pages};
}

template <class SheetType, class Record>
DialogMaker GraphSheet(const std::string& caption, Record record)
{
    return {caption,
            [caption, record] {
                auto sheet = std::make_unique<SheetType>(caption, nullptr);
                sheet->SetOptions(record);
                sheet->SetActivePage(0);
                sheet->EnterCurrentPage();
                return std::unique_ptr<QDialog>(std::move(sheet));
            },
            2};
}

template <class Dialog, class Record>
DialogMaker AxisDialog(const std::string& name)
{
    return {name, [] {
                auto dialog = std::make_unique<Dialog>(nullptr, nullptr);
                dialog->SetOptions(Record{});  // which fills the controls
                return std::unique_ptr<QDialog>(std::move(dialog));
            }};
}

}  // namespace

std::vector<DialogMaker> EveryDialog()
{
    return {
        Sheet<CWinCalculatedColumnMultiDlg>("New Calculated Column", GCalcColumnDialogData{}, 3),
        Sheet<CWinManualColumnMultiDlg>("New Manual Column", GManualColumnDialogData{}, 3),
        WithOptions<CWinColumnOptionsDlg, GColumnOptions>("Options"),
        Made<CWinNewDataSetDlg>("New Dataset"),
        WithOptions<CWinDataSetOptionsDlg, GDataSetOptions>("Data Set Options"),
        WithOptions<CWinSortDataSetDlg, GSortDataSetOptions>(
            "Sort Data Set", GSortDataSetOptions{true, {"Time"}, "", "Run 1"}),
        Made<CWinSelectOneNameDlg>("Select One Column"),
        Made<CWinSelectNamesDlg>("Select One Or More Columns"),
        Filled<CWinTableOptionsDlg>("Table Options"),
        Filled<CWinTextOptionsDlg>("Text Options"),
        Filled<CWinOvalAndRectOptionsDlg>("Oval Options"),
        GraphSheet<CWinGraphCartesianOptionsMultiDlg>("Graph Options", GCartesianGraphOptions{}),
        GraphSheet<CWinGraphHistogramOptionsMultiDlg>("Histogram Graph Options",
                                                      GHistogramGraphOptions::GetDefaults()),
        {"FFT Graph Options",
         [] {
             auto dialog = std::make_unique<CWinGraphFFTOptionsDlg>(nullptr, nullptr);
             dialog->SetOptions(GFFTGraphOptions::GetDefaults());
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        AxisDialog<CWinXOptionsDlg, GXAxisOptions>("X Axis Options"),
        AxisDialog<CWinYOptionsDlg, GYAxisOptions>("Y Axis Options"),
        Made<CWinCurveFitDlg>("Curve Fit"),
        Filled<CWinDeltaDlg>("Delta"),
        Made<CWinCustomCurveFitDlg>("User Defined Function"),
        WithOptions<CWinHelperCurveFitOptionsDlg, GCurveFitOptions>("Curve Fit Options"),
        WithOptions<CWinHelperLinearFitOptionsDlg, GCurveFitOptions>("Linear Fit Options"),
        WithOptions<CWinHelperIntegralOptionsDlg, GIntegralOptions>("Integral Options"),
        WithOptions<CWinHelperStatisticsOptionsDlg, GStatisticsOptions>(
            "Statistics Object Options"),
        WithOptions<CWinHelperExamineOptionsDlg, GPointsTangentOptions>("Examine Options"),
        WithOptions<CWinHelperLegendOptionsDlg, GLegendOptions>("Legend Object Options"),
        Filled<CWinAddNewPageDlg>("Add Page"),
        Filled<CWinPageOptionsDlg>("Page Options"),
        Filled<CWinPageShowInfoDlg>("Page Information"),
        Filled<CWinPrintOptionsDlg>("Printing Options"),
        {"Import From TI Calculator",
         [] {
             auto dialog = std::make_unique<CWinTIImportDlg>(nullptr);
             dialog->OnInitDialog();
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        Filled<CWinApplicationPreferencesDlg>("Preferences"),
        Filled<CWinFileSettingsDlg>("Settings for this file"),
        Filled<CWinRecordUndoFailedDlg>("Warning: Low memory"),
        Made<CWinDbgSendMessageDlg>("Debug -- SendMessage"),
        Made<CAboutDlg>("About Tabulix"),
        Made<CAboutQuorvaneDlg>("About Quorvane"),
        Made<CWinTipDlg>("Tip of the Day"),
    };
}
