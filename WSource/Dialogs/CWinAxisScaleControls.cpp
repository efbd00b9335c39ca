/*
 * Shows one axis's scaling and limits, and turns the controls back into values paired with set
 * flags. The owning dialog calls Fill before showing them and StoreScaling and StoreLimits to read
 * them back; ForgetUnreadLimits comes last, after the caller's own checks.
 */
#include "WSource/Dialogs/CWinAxisScaleControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <cmath>

#include "GSource/Core/GNumberText.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {
constexpr int kShownDigits = 3;
constexpr int kShownFormat = 0;
}  // namespace

CWinAxisScaleControls::CWinAxisScaleControls(QWidget* owner, const IDs& ids)
    : m_pScaling(NamedControl(new QComboBox(owner), ids.scaling)),
      m_pMinimum(NamedControl(new QLineEdit(owner), ids.minimum)),
      m_pMaximum(NamedControl(new QLineEdit(owner), ids.maximum))
{
    // The lambda keeps this object's address, so the object must stay in place as long as the
    // combo can signal.
    QObject::connect(m_pScaling, &QComboBox::currentIndexChanged, owner,
                     [this] { UpdateLimitsEnable(); });
}

void CWinAxisScaleControls::AddRows(QFormLayout* form, const Labels& labels, QWidget* owner) const
{
    form->addRow(MakeBuddyLabel(labels.scaling, m_pScaling, owner), m_pScaling);
    form->addRow(MakeBuddyLabel(labels.minimum, m_pMinimum, owner), m_pMinimum);
    form->addRow(MakeBuddyLabel(labels.maximum, m_pMaximum, owner), m_pMaximum);
}

void CWinAxisScaleControls::Fill(bool scalingSet, int32_t scaling, bool minimumSet, double minimum,
                                 bool maximumSet, double maximum)
{
    m_pScaling->clear();
    m_pScaling->addItems({tr("Autoscale"), tr("From 0"), tr("Manual")});
    // The row number is the scaling value, with kManual the last row. A value such as 5, or an
    // unset flag, selects nothing.
    m_pScaling->setCurrentIndex(scalingSet && scaling >= 0 && scaling <= kManual ? scaling : -1);
    ShowNumber(m_pMinimum, minimumSet, minimum);
    ShowNumber(m_pMaximum, maximumSet, maximum);
    UpdateLimitsEnable();
}

void CWinAxisScaleControls::StoreScaling(bool* set, int32_t* scaling) const
{
    *set = m_pScaling->currentIndex() >= 0;
    // Without a selection the flag goes off and the old scaling value is left in place.
    if (*set)
        *scaling = m_pScaling->currentIndex();
}

void CWinAxisScaleControls::StoreLimits(bool* minimumSet, double* minimum, bool* maximumSet,
                                        double* maximum) const
{
    StoreNumber(m_pMinimum, minimumSet, minimum);
    StoreNumber(m_pMaximum, maximumSet, maximum);
}

void CWinAxisScaleControls::ForgetUnreadLimits(bool* minimumSet, double minimum, bool* maximumSet,
                                               double maximum)
{
    // Only the flag is cleared; the caller's limit itself remains NaN.
    if (std::isnan(minimum))
        *minimumSet = false;
    if (std::isnan(maximum))
        *maximumSet = false;
}

void CWinAxisScaleControls::FocusMinimum() const
{
    m_pMinimum->setFocus();
    m_pMinimum->selectAll();
}

void CWinAxisScaleControls::UpdateLimitsEnable()
{
    const bool manual = m_pScaling->currentIndex() == kManual;
    m_pMinimum->setEnabled(manual);
    m_pMaximum->setEnabled(manual);
}

void CWinAxisScaleControls::StoreNumber(const QLineEdit* edit, bool* set, double* value)
{
    *set = !edit->text().isEmpty();
    // An empty edit leaves *value untouched, so callers must look at the flag first.
    if (*set)
        *value = TextToDouble(ToStdString(edit->text()));
}

void CWinAxisScaleControls::ShowNumber(QLineEdit* edit, bool set, double value)
{
    if (set)
        edit->setText(ToQString(NumberToText(value, kShownDigits, kShownFormat)));
}
