/*
 * Builds the toolbar from the table in Controls and keeps its page list in step with the document.
 * InitButtons makes one widget for each row, names it by the row's identifier and ties buttons to
 * the frame's actions, so the frame should have its actions ready by then. GetControl later finds
 * a widget by that name. UpdatePageCombo brings the document's pages into the list, and
 * OnPageChosen takes a user's choice back to the document.
 */
#include "WSource/Shell/CWinSmartToolbar.h"

#include <QAction>
#include <QComboBox>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "WSource/Shell/CWinDelayedPopupButton.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "WSource/Shell/CWinStateButton.h"

namespace {

using Kind = CWinSmartToolbar::Kind;

GDocument* Document()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

// The button follows its action's enabling from now on.
void FollowAction(QWidget* button, QAction* action)
{
    // The signal reports only later changes, so the present state is copied first.
    button->setEnabled(action->isEnabled());
    // The button is the connection's context object, so the connection ends with the button and
    // the lambda cannot run on a deleted one.
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
}

}  // namespace

const std::vector<CWinSmartToolbar::Control>& CWinSmartToolbar::Controls()
{
    // Row order is the order on the toolbar. The page list stands between 2065 and 2066, the
    // previous and next page buttons, and its zero images are not read.
    static const std::vector<Control> controls = {
        {1985, Kind::kImage, {1213, 1265, 1212}},   {1984, Kind::kImage, {1266, 1267, 1266}},
        {1982, Kind::kImage, {1268, 1269, 1268}},   {1974, Kind::kImage, {1270, 1271, 1270}},
        {2065, Kind::kImage, {1245, 1246, 1247}},   {kPageComboID, Kind::kPageCombo, {0, 0, 0}},
        {2066, Kind::kImage, {1226, 1227, 1228}},   {1989, Kind::kImage, {1234, 1233, 1232}},
        {1979, Kind::kImage, {1231, 1230, 1229}},   {1649, Kind::kDelayedPopup, {1237, 1236, 1251}},
        {2027, Kind::kImage, {1256, 1255, 1254}},   {2029, Kind::kImage, {1235, 1258, 1257}},
        {2088, Kind::kExamine, {1261, 1260, 1264}}, {2125, Kind::kTangent, {1259, 1263, 1262}},
        {2127, Kind::kImage, {1248, 1249, 1250}},   {2126, Kind::kImage, {1243, 1242, 1241}},
        {2017, Kind::kImage, {1252, 1253, 1244}},   {2019, Kind::kImage, {1240, 1239, 1238}},
    };
    return controls;
}

CWinSmartToolbar::CWinSmartToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QString::number(kToolbarID));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    // Keeps a right click from going on to the parent, where a QMainWindow would offer a menu that
    // can hide its toolbars.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CWinSmartToolbar::InitButtons(CWinMainFrame& frame)
{
    for (const Control& control : Controls()) {
        QWidget* widget = nullptr;
        QAction* action = frame.GetAction(control.m_nID);
        switch (control.m_Kind) {
        case Kind::kPageCombo:
            m_pPageCombo = new QComboBox(this);
            m_pPageCombo->setMinimumContentsLength(12);
            m_pPageCombo->setFocusPolicy(Qt::NoFocus);
            // activated reports only the user's choices, so selecting a page from UpdatePageCombo
            // does not call OnPageChosen.
            connect(m_pPageCombo, &QComboBox::activated, this,
                    [this](int index) { OnPageChosen(index); });
            widget = m_pPageCombo;
            break;
        case Kind::kExamine:
        case Kind::kTangent: {
            // State buttons receive the action itself, so no click connection or FollowAction is
            // made for them here.
            auto* button = new CWinStateButton(this);
            button->SetKind(control.m_Kind == Kind::kExamine ? CWinStateButton::kExamine
                                                             : CWinStateButton::kTangent,
                            control.m_nImages[0], control.m_nImages[1], control.m_nImages[2]);
            button->SetCommandAction(action);
            m_StateButtons.push_back(button);
            widget = button;
            break;
        }
        case Kind::kDelayedPopup:
        case Kind::kImage: {
            CWinImageButton* button = nullptr;
            if (control.m_Kind == Kind::kDelayedPopup) {
                auto* popup = new CWinDelayedPopupButton(this);
                // The lambda holds the frame by reference, so the frame must outlive this button.
                popup->SetOwner(&frame, [&frame](int id) { frame.RunCommand(id); });
                button = popup;
            } else {
                button = new CWinImageButton(this);
            }
            button->SetImages(control.m_nImages[0], control.m_nImages[1], control.m_nImages[2]);
            button->SetFlat(true);
            // Without an action the button is still added, but its click is connected to nothing
            // here.
            if (action != nullptr) {
                connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
                FollowAction(button, action);
            }
            widget = button;
            break;
        }
        }
        // The identifier in decimal is the key for GetControl: 1735 finds the page list under the
        // name "1735".
        widget->setObjectName(QString::number(control.m_nID));
        // The tip is the string resource with the same number as the command; the page list gets
        // none.
        if (control.m_Kind != Kind::kPageCombo)
            widget->setToolTip(QString::fromStdString(LoadResourceString(control.m_nID)));
        addWidget(widget);
        if (control.m_Kind == Kind::kImage && control.m_nID == 1974)
            UpdatePageCombo();
    }
}

QWidget* CWinSmartToolbar::GetControl(int id) const
{
    // Only direct children count, so a widget nested inside one of the controls is not matched.
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CWinSmartToolbar::UpdatePageCombo()
{
    GDocument* document = Document();
    if (document == nullptr || m_pPageCombo == nullptr)
        return;
    const int count = static_cast<int>(document->GetNumChildren());
    // A different count is enough to refill; otherwise the titles are compared in order, so a
    // rename or a reorder is noticed too. With "A", "B" cached and "A", "C" in the document, the
    // loop stops after n = 1 with stale set.
    bool stale = static_cast<int>(m_PageNames.size()) != count;
    // The cache index stays in range because the loop runs only when both counts are equal.
    for (int n = 0; !stale && n < count; ++n)
        stale = document->GetPageTitle(n) != m_PageNames[static_cast<size_t>(n)];
    if (stale) {
        m_pPageCombo->clear();
        m_PageNames.clear();
        for (int n = 0; n < count; ++n) {
            m_PageNames.push_back(document->GetPageTitle(n));
            m_pPageCombo->addItem(QString::fromStdString(m_PageNames.back()));
        }
    }
    const int current = document->GetCurrentPageIndex();
    // Comes after the refill, because clearing and adding entries moves the combo's own index.
    if (current != m_pPageCombo->currentIndex())
        m_pPageCombo->setCurrentIndex(current);
}

void CWinSmartToolbar::RepaintStateButtons()
{
    for (CWinStateButton* button : m_StateButtons)
        button->update();
}

void CWinSmartToolbar::RepaintPageControls()
{
    // A control that has not been made yet is skipped.
    for (int id : {kPageComboID, kPrevPageID, kNextPageID})
        if (QWidget* control = GetControl(id))
            control->update();
}

void CWinSmartToolbar::OnPageChosen(int index)
{
    GDocument* document = Document();
    // Choosing the page already shown does nothing.
    if (document == nullptr || index < 0 || index == document->GetCurrentPageIndex())
        return;
    document->SetCurrentPage(index, true);
}
