/*
 * Steps the number in a line edit, once at the press and then faster and faster while the button
 * is held. The press starts a timer whose ticks are counted in m_nTicks; IsStepTick picks the
 * ticks that count, and StepOnce reads the edit, applies StepValue and writes the result back.
 * Release ends the timer and the mouse grab.
 */
#include "WSource/Shell/CWinSpinButton.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "GSource/Core/GNumberText.h"
#include "WSource/Shell/CWinImageButton.h"

namespace {

// The arrows' images by direction and state (up, pressed, disabled).
constexpr int kUpImages[] = {1178, 1177, 1180};
constexpr int kDownImages[] = {1183, 1185, 1184};

}  // namespace

CWinSpinButton::CWinSpinButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// No tick may reach a destroyed button.
CWinSpinButton::~CWinSpinButton() { CWinControlTimers::Get().KillAll(this); }

double CWinSpinButton::StepValue(double value, bool up, bool autoStep, double fixedStep)
{
    double step = fixedStep;
    int exponent = 0;
    if (autoStep) {
        step = 0.1;
        // The step is a tenth of the value's leading decimal place: 250 has exponent 1 and goes up
        // to 260, while 0.5 has exponent -2 and goes up to 0.51. Values next to zero have no
        // usable logarithm and keep the step 0.1.
        if (std::fabs(value) > 1e-26) {
            exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) - 1;
            step = std::pow(10.0, exponent);
        }
    }
    double stepped = up ? value + step : value - step;
    // Rounded to the step's decimals, the sum loses the addition's binary error.
    if (autoStep && exponent < 0 && std::isfinite(stepped)) {
        const double scale = std::pow(10.0, -exponent);
        stepped = std::round(stepped * scale) / scale;
    }
    return stepped;
}

// Six significant digits: 1234567 is written as 1.23457e+06.
QString CWinSpinButton::FormatValue(double value) { return QString::number(value, 'g', 6); }

bool CWinSpinButton::IsStepTick(int ticks)
{
    // The held button steps at tick 10, then at 20, 25 and so on to 45, then at 50, 52 up to 98,
    // and from 100 on at every tick.
    if (ticks <= 19)
        return ticks % 10 == 0;
    if (ticks <= 49)
        return ticks % 5 == 0;
    if (ticks <= 99)
        return ticks % 2 == 0;
    return true;
}

QLineEdit* CWinSpinButton::Buddy() const
{
    QWidget* dialog = parentWidget();
    // A negative identifier means no edit is attached.
    if (dialog == nullptr || m_nBuddyID < 0)
        return nullptr;
    return dialog->findChild<QLineEdit*>(QString::number(m_nBuddyID));
}

void CWinSpinButton::StepOnce()
{
    QLineEdit* buddy = Buddy();
    if (buddy == nullptr)
        return;
    double value = 0;
    // Text that is not a number is left as it stands, as it is below when the result is not
    // finite.
    if (!ParseDouble(buddy->text().toStdString(), &value))
        return;
    const double stepped = StepValue(value, m_bUp, m_bAutoStep, m_dStep);
    if (std::isfinite(stepped))
        buddy->setText(FormatValue(stepped));
}

void CWinSpinButton::OnControlTimer(int timerID)
{
    if (timerID != kRepeatTimerID)
        return;
    ++m_nTicks;
    if (IsStepTick(m_nTicks))
        StepOnce();
}

int CWinSpinButton::ImageID() const
{
    // Index 2 is the disabled image, whatever m_nState holds.
    const int state = isEnabled() ? m_nState : 2;
    return m_bUp ? kUpImages[state] : kDownImages[state];
}

QSize CWinSpinButton::sizeHint() const
{
    const QImage image = CWinImageButton::LoadImage(ImageID(), 1);
    return image.isNull() ? QSize(14, 10) : image.size();
}

void CWinSpinButton::paintEvent(QPaintEvent*)
{
    const QImage image = CWinImageButton::LoadImage(ImageID(), devicePixelRatioF());
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

void CWinSpinButton::mousePressEvent(QMouseEvent* event)
{
    // The base class handler is not called, so a mouse press leads to no clicked signal.
    if (event->button() != Qt::LeftButton || m_nState != 0 || !isEnabled())
        return;
    m_nState = 1;
    m_bTracking = true;
    update();
    grabMouse();
    // Starting from zero makes each new hold begin at the slow rate.
    m_nTicks = 0;
    StepOnce();
    CWinControlTimers::Get().Start(this, kRepeatTimerID, kTickMilliseconds);
}

void CWinSpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bTracking)
        return;
    // Leaving the button changes only its picture; the timer runs until the release.
    m_nState = rect().contains(event->position().toPoint()) ? 1 : 0;
    update();
}

void CWinSpinButton::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    m_nState = 0;
    update();
    CWinControlTimers::Get().Kill(this, kRepeatTimerID);
    releaseMouse();
}

void CWinSpinButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}
