// The print dialogs on Qt: the print dialog with the page range (printing to a file only for
// the PDF printer, which must be told its file) and the page setup dialog for the orientation.
#pragma once

#include "Platform/Printer.h"

class QWidget;

namespace Platform {

class QtPrintDialog final : public PrintDialog {
public:
    // The dialogs open over the parent window (null: the active window).
    explicit QtPrintDialog(QWidget* parent = nullptr) : m_pParent(parent) {}

    bool Run(Printer& printer) override;
    bool RunForPages(Printer& printer, PrintChoice& choice) override;
    bool RunSetup(Printer& printer, PrintChoice& choice) override;

private:
    bool RunPrintDialog(Printer& printer, PrintChoice* pages);
    QWidget* Parent() const;

    QWidget* m_pParent;
};

}  // namespace Platform
