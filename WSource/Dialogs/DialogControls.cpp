#include "WSource/Dialogs/DialogControls.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "GSource/Core/GResourceStrings.h"

namespace {

constexpr int kOKID = 1;
constexpr int kCancelID = 2;

struct Spacing {
    int nameID;
    double inches;
};
constexpr std::array<Spacing, 3> kSpacings = {{{20392, 0.125}, {20393, 0.25}, {20394, 0.5}}};

}  // namespace

QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QHBoxLayout* MakeButtonRow(QDialog* dialog, QPushButton* help, bool withCancel)
{
    auto* row = new QHBoxLayout;
    if (help != nullptr)
        row->addWidget(help);
    row->addStretch();
    auto* ok = Named(new QPushButton(QDialog::tr("OK"), dialog), kOKID);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(ok);
    if (withCancel) {
        auto* cancel = Named(new QPushButton(QDialog::tr("Cancel"), dialog), kCancelID);
        cancel->setAutoDefault(false);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(cancel);
    }
    return row;
}

void FillSpacingList(QComboBox* list)
{
    list->clear();
    for (const Spacing& spacing : kSpacings)
        list->addItem(QString::fromStdString(LoadResourceString(spacing.nameID)));
    list->setCurrentIndex(-1);
}

void SelectSpacing(QComboBox* list, double spacing)
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(kSpacings.size()); ++i)
        if (kSpacings[i].inches == spacing)
            index = i;
    list->setCurrentIndex(index);
}

double GetSelectedSpacing(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0 || index >= static_cast<int>(kSpacings.size()))
        return -1.0;
    return kSpacings[index].inches;
}
