/*
 * Pages through a list of tips in the dialog's own copy of the tips data and leaves the changes
 * there for the caller to read. The caller sets the data, runs exec and then takes the data back;
 * exec loads the controls from it before the dialog is run. Paging moves TipToShow by one step and
 * relies on ShowTip to bring it back into range. A program-wide flag refuses a second dialog, and
 * only the dialog that set the flag clears it.
 */
#include "WSource/Shell/CWinTipDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GHelp.h"
#include "WSource/Shell/PlainText.h"

namespace {
// One tip dialog at a time, program-wide.
bool g_bTipDialogOpen = false;

constexpr int kTipTextID = 1397;
constexpr int kPreviousID = 1483;
constexpr int kNextID = 1401;
constexpr int kShowAtStartupID = 1396;
constexpr int kCloseID = 1;
constexpr int kTipTextWidth = 440;
constexpr int kTipTextHeight = 110;

QPushButton* MakeButton(const QString& caption, int id, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::number(id));
    // Buttons in a dialog are auto-default unless told otherwise; Enter would then press a focused
    // Previous or Next instead of Close.
    button->setAutoDefault(false);
    return button;
}
}  // namespace

CWinTipDlg::CWinTipDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pTipText(PlainText::Label(tr("String loads here..."), this)),
      m_pShowAtStartup(new QCheckBox(tr("&Show Tips on Startup"), this))
{
    setWindowTitle(tr("Tip of the Day"));
    m_pTipText->setObjectName(QString::number(kTipTextID));
    m_pTipText->setWordWrap(true);
    // A fixed text area in a dialog of fixed size, as the template has it: the window fits its
    // controls at every tip, with no empty strip left under the buttons.
    m_pTipText->setFixedSize(kTipTextWidth, kTipTextHeight);
    m_pTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pShowAtStartup->setObjectName(QString::number(kShowAtStartupID));

    QPushButton* previous = MakeButton(tr("&Previous Tip"), kPreviousID, this);
    QPushButton* next = MakeButton(tr("&Next Tip"), kNextID, this);
    QPushButton* close = MakeButton(tr("&Close"), kCloseID, this);
    close->setDefault(true);
    connect(previous, &QPushButton::clicked, this, [this] { ShowPreviousTip(); });
    connect(next, &QPushButton::clicked, this, [this] { ShowNextTip(); });
    connect(close, &QPushButton::clicked, this, [this] { accept(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pShowAtStartup);
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(MakeHelpButton());
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_pTipText);
    layout->addLayout(buttons);
}

CWinTipDlg::~CWinTipDlg()
{
    // A refused dialog never set the flag, so its end must not clear the mark of the one still
    // open. The mark lasts until destruction, not until exec returns, so a second exec on the same
    // object is refused too.
    if (m_bMarkedOpen)
        g_bTipDialogOpen = false;
}

QString CWinTipDlg::GetShownText() const { return m_pTipText->text(); }

void CWinTipDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinTipDlg::exec()
{
    if (!InitDialog())
        return QDialog::Rejected;
    return CWinSmartDialog::exec();
}

bool CWinTipDlg::InitDialog()
{
    if (g_bTipDialogOpen)
        return false;
    g_bTipDialogOpen = true;
    m_bMarkedOpen = true;
    m_pShowAtStartup->setChecked(m_TipsData.ShowTipsAtStartup);
    AssertCheck(!m_TipsData.Tips.empty(), "WSource/Shell/CWinTipDlg", __LINE__);
    // The stored index may not fit the present list: with 10 tips, an index of 10 or more starts
    // again at the first. A negative one is left to ShowTip.
    if (m_TipsData.TipToShow >= static_cast<int32_t>(m_TipsData.Tips.size()))
        m_TipsData.TipToShow = 0;
    ShowTip();
    return true;
}

void CWinTipDlg::ShowTip()
{
    const auto count = static_cast<int32_t>(m_TipsData.Tips.size());
    // Stepping back from the first tip gives -1, which becomes count - 1; stepping on from the
    // last gives count, which becomes 0.
    if (m_TipsData.TipToShow < 0)
        m_TipsData.TipToShow = count - 1;
    if (m_TipsData.TipToShow >= count)
        m_TipsData.TipToShow = 0;
    // Without tips there is nothing to read: an empty text.
    if (count == 0) {
        m_TipsData.TipToShow = 0;
        m_pTipText->clear();
        return;
    }
    m_pTipText->setText(QString::fromStdString(m_TipsData.Tips[m_TipsData.TipToShow]));
}

void CWinTipDlg::ShowNextTip()
{
    ++m_TipsData.TipToShow;
    ShowTip();
}

void CWinTipDlg::ShowPreviousTip()
{
    --m_TipsData.TipToShow;
    ShowTip();
}

void CWinTipDlg::accept()
{
    // The check box is read only here, so a cancelled dialog keeps the old setting. Paging has
    // already changed TipToShow by then, and cancelling does not undo it.
    m_TipsData.ShowTipsAtStartup = m_pShowAtStartup->isChecked();
    const auto count = static_cast<int32_t>(m_TipsData.Tips.size());
    // With 5 tips and the last one shown, (4 + 1) % 5 gives 0. The test on count keeps an empty
    // list from dividing by zero.
    m_TipsData.TipToShow = count > 0 ? (m_TipsData.TipToShow + 1) % count : 0;
    CWinSmartDialog::accept();
}
