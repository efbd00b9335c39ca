// Print preview: the document's pages drawn on a preview of the application's printer (its
// paper, printable area and resolution), in a modal window that opens on a chosen page. Page
// Down and Page Up turn the pages; Escape closes it. Its Print button prints on the same
// printer (or writes the PDF file, for the PDF printer).
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Canvas.h"
#include "Platform/Printer.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

class CWinPrintPreview : public QObject {
public:
    // Draws page index (from 0) on the canvas of one sheet.
    using PageDrawer = std::function<void(int32_t index, Platform::Canvas& sheet)>;

    CWinPrintPreview(Platform::Printer& printer, int32_t pageCount, PageDrawer drawer,
                     QWidget* parent);
    ~CWinPrintPreview() override;

    // A printer with the application printer's paper, margins and resolution.
    static std::unique_ptr<QPrinter> MakePreviewPrinter(Platform::Printer& printer);

    // Runs the preview modally, opened on page index firstShown (from 0).
    void Run(int32_t firstShown);

    QPrintPreviewDialog* GetDialog() const { return m_pDialog.get(); }

private:
    void PaintPages(QPrinter* printer);

    int32_t m_nPageCount;
    PageDrawer m_Drawer;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<QPrintPreviewDialog> m_pDialog;
};
