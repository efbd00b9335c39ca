#include "Platform/Qt/QtWaitBox.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>

#include <utility>

namespace Platform {

QtWaitBox::~QtWaitBox() { Hide(); }

void QtWaitBox::Show(const std::string& caption, const std::string& text,
                     std::function<void()> onCancel)
{
    Hide();
    m_pBox = new QProgressDialog(QApplication::activeWindow());
    // The texts may name a calculator's items: they are shown as they are, never as markup.
    auto* label = new QLabel(QString::fromStdString(text), m_pBox);
    label->setTextFormat(Qt::PlainText);
    m_pBox->setLabel(label);
    m_pBox->setWindowTitle(QString::fromStdString(caption));
    m_pBox->setRange(0, 0);  // no measure of the work: a busy indicator
    m_pBox->setAutoClose(false);
    m_pBox->setAutoReset(false);
    m_pBox->setMinimumDuration(0);
    m_pBox->setWindowModality(Qt::ApplicationModal);
    // Its Cancel button cancels; Escape and the window's close button reject the dialog.
    const auto cancel = [cancel = std::move(onCancel)] {
        if (cancel)
            cancel();
    };
    QObject::connect(m_pBox, &QProgressDialog::canceled, m_pBox, cancel);
    QObject::connect(m_pBox, &QDialog::rejected, m_pBox, cancel);
    m_pBox->show();
}

void QtWaitBox::Hide()
{
    // Deleted at once: the box's events must not reach it once the wait is over.
    delete m_pBox.data();
    m_pBox = nullptr;
}

}  // namespace Platform
