/*
 * Builds the about box from top to bottom out of resource strings and fixed notices, closing with
 * OK and Help. The link button and the action behind it are static, so another dialog can show the
 * same link without creating this one. Clicking the link leaves the dialog open.
 */
#include "WSource/Shell/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "GSource/Core/GBuildDate.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/UrlOpener.h"
#include "Resources/StringIDs.h"

namespace {
constexpr int kProductLabelID = 1910;
constexpr int kBuildDateLabelID = 1912;

QString ResourceText(int id) { return QString::fromStdString(LoadResourceString(id)); }

QLabel* MakeLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    // Lets a long text break over several lines instead of widening the dialog.
    label->setWordWrap(true);
    return label;
}
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CWinSmartDialog(kTemplateID, parent)
{
    // The two strings are joined as they are, so any space between them has to come from the
    // caption string.
    setWindowTitle(ResourceText(GStringID::kAboutCaption) + ResourceText(GStringID::kProductName));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLinkButton(this));
    layout->addWidget(MakeLabel(ResourceText(GStringID::kProductName) + QLatin1Char(' ') +
                                    ResourceText(GStringID::kVersionKey),
                                kProductLabelID, this));
    layout->addWidget(
        MakeLabel(QString::fromStdString(GetBuildDateString()), kBuildDateLabelID, this));
    layout->addWidget(new QLabel(tr("Made by Quorvane for students and teachers who collect, "
                                    "tabulate, graph and analyse experimental data."),
                                 this));
    layout->addWidget(new QLabel(tr("Calculator cables are reached through libusb; calculations "
                                    "run in the Pace calculation engine."),
                                 this));
    layout->addWidget(new QLabel(tr("Measure it. Table it. Understand it."), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box takes over the help button, and the help role keeps its click from closing
    // the dialog.
    buttons->addButton(MakeHelpButton(), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CAboutDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CAboutDlg::OpenMakerAddress()
{
    // This is the same string that the link button shows, so the text and the target cannot drift
    // apart.
    const std::string address = LoadResourceString(GStringID::kMakerAddress);
    // The message puts the address in front of the "not found" text, so the user can still read it
    // and type it elsewhere.
    if (!Platform::GetUrlOpener().OpenUrl(address))
        MessageBoxOK(address + LoadResourceString(GStringID::kNotFound));
}

QWidget* CAboutDlg::MakeLinkButton(QWidget* parent)
{
    auto* link = new QPushButton(ResourceText(GStringID::kMakerAddress), parent);
    link->setObjectName(QString::number(kLinkButtonID));
    link->setFlat(true);
    // An auto-default button reacts to Enter while it has the focus; with this off, Enter goes to
    // the dialog's default button instead of opening the browser.
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    // The handler captures nothing, so it does not depend on the dialog the button sits in.
    QObject::connect(link, &QPushButton::clicked, [] { OpenMakerAddress(); });
    return link;
}
