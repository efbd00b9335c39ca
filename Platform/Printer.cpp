#include "Platform/Printer.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class MissingPrinter final : public Printer {
public:
    // Default metrics have a resolution of 0, the sign of no printer; check it before dividing by
    // it.
    PrinterMetrics GetMetrics() override { return {}; }
    void SetPortrait(bool) override {}
    void SetOutputFileName(const std::string&) override {}
    bool IsPDFPrinter() override { return false; }
    std::string GetLastFileName() const override { return {}; }
    void SetPaperSizeID(int) override {}
    int GetPaperSizeID() const override { return kLetterPaperID; }
    void SetMarginsInInches(const PageMargins&) override {}
    PageMargins GetMarginsInInches() const override { return {}; }
    bool HasChosenMargins() const override { return false; }
    bool Begin(const std::string&) override { return false; }
    bool NewPage() override { return false; }
    bool End() override { return false; }
    // Begin fails each time, so there is no job to have a canvas.
    Canvas* GetCanvas() override { return nullptr; }
};

ServiceSlot<Printer>& Slot()
{
    static MissingPrinter standIn;
    static ServiceSlot<Printer> slot(standIn);
    return slot;
}

class CancelledPrintDialog final : public PrintDialog {
public:
    // RunForPages and RunSetup fall back on Run in the base class, so this one answer cancels all
    // three.
    bool Run(Printer&) override { return false; }
};

ServiceSlot<PrintDialog>& DialogSlot()
{
    static CancelledPrintDialog standIn;
    static ServiceSlot<PrintDialog> slot(standIn);
    return slot;
}

}  // namespace

PrintDialog& GetPrintDialog() { return DialogSlot().Get(); }
PrintDialog* InstallPrintDialog(PrintDialog* dialog) { return DialogSlot().Install(dialog); }

Printer& GetPrinter() { return Slot().Get(); }
Printer* InstallPrinter(Printer* printer) { return Slot().Install(printer); }

}  // namespace Platform
