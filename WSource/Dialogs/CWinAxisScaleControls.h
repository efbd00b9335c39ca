// The scaling list ("Autoscale", "From 0", "Manual") of one axis with the edits of its two
// limits, which are enabled only for "Manual" but read in any case. The option dialogs of the
// graphs use one per axis. A value whose set flag is off shows blank; an emptied limit clears
// its flag.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

class CWinAxisScaleControls {
    Q_DECLARE_TR_FUNCTIONS(CWinAxisScaleControls)

public:
    static constexpr int kManual = 2;

    struct IDs {
        int scaling, minimum, maximum;
    };
    struct Labels {
        QString scaling, minimum, maximum;
    };

    CWinAxisScaleControls(QWidget* owner, const IDs& ids);

    // Adds the rows, the scaling first, each with its label.
    void AddRows(QFormLayout* form, const Labels& labels, QWidget* owner) const;

    void Fill(bool scalingSet, int32_t scaling, bool minimumSet, double minimum, bool maximumSet,
              double maximum);
    void StoreScaling(bool* set, int32_t* scaling) const;
    // A limit that is not a number is stored as NaN with its flag on (the option checks look
    // at it); ForgetUnreadLimits clears such flags once the checks let them pass.
    void StoreLimits(bool* minimumSet, double* minimum, bool* maximumSet, double* maximum) const;
    static void ForgetUnreadLimits(bool* minimumSet, double minimum, bool* maximumSet,
                                   double maximum);

    void UpdateLimitsEnable();
    // Sends the focus to the minimum with its text selected, for retyping a refused limit.
    void FocusMinimum() const;
    QLineEdit* MinimumEdit() const { return m_pMinimum; }
    QLineEdit* MaximumEdit() const { return m_pMaximum; }
    QComboBox* ScalingCombo() const { return m_pScaling; }

    // The edits' common reading and showing of numbers.
    static void StoreNumber(const QLineEdit* edit, bool* set, double* value);
    static void ShowNumber(QLineEdit* edit, bool set, double value);

private:
    QComboBox* m_pScaling;
    QLineEdit* m_pMinimum;
    QLineEdit* m_pMaximum;
};
