/*
 * Translates between serial settings and termios, and from port names to device paths. Rates and
 * data bits go through two tables that serve both directions. MakeRawLine lays the base on which
 * ApplyLineSettings writes speed and format, and LineSettingsFrom reads them back, falling back on
 * the caller's earlier settings for what termios cannot hold, such as 1.5 stop bits.
 */
#include "Platform/Posix/SerialTermios.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace Platform {
namespace {

// A speed_t is a code that need not equal the rate, so both lookups search this table.
constexpr std::pair<uint32_t, speed_t> kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

constexpr std::pair<int, tcflag_t> kSizes[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};

bool IsComPortName(const std::string& name)
{
    // Three letters and one to three digits, so COM1 to COM999; the bound also keeps std::stoi in
    // SerialDevicePath within range.
    if (name.size() < 4 || name.size() > 6)
        return false;
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    if (lower(name[0]) != 'c' || lower(name[1]) != 'o' || lower(name[2]) != 'm')
        return false;
    // Refuses COM0, which would give port -1, and leading zeros such as COM01.
    if (name[3] == '0')
        return false;
    return std::all_of(name.begin() + 3, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string SerialDevicePath(const std::string& portName)
{
    if (!IsComPortName(portName))
        return portName;
    // COM10 becomes /dev/ttyS9.
    return "/dev/ttyS" + std::to_string(std::stoi(portName.substr(3)) - 1);
}

std::optional<speed_t> SpeedForBaudRate(uint32_t baudRate)
{
    for (const auto& [rate, speed] : kSpeeds) {
        if (rate == baudRate)
            return speed;
    }
    return std::nullopt;
}

std::optional<uint32_t> BaudRateForSpeed(speed_t speed)
{
    for (const auto& [rate, code] : kSpeeds) {
        if (code == speed)
            return rate;
    }
    return std::nullopt;
}

void MakeRawLine(termios* attributes)
{
    // Must run before the lines below: in glibc it sets VMIN to 1, and it leaves CRTSCTS, IXOFF
    // and IXANY as they were.
    cfmakeraw(attributes);
    attributes->c_cflag |= CLOCAL | CREAD;
    attributes->c_cflag &= ~CRTSCTS;
    attributes->c_iflag &= ~(IXON | IXOFF | IXANY);
    attributes->c_cc[VMIN] = 0;
    attributes->c_cc[VTIME] = 0;
}

bool ApplyLineSettings(const SerialSettings& settings, termios* attributes)
{
    std::optional<speed_t> speed = SpeedForBaudRate(settings.m_nBaudRate);
    auto size = std::find_if(std::begin(kSizes), std::end(kSizes), [&](const auto& entry) {
        return entry.first == settings.m_nDataBits;
    });
    if (!speed || size == std::end(kSizes))
        return false;
    termios changed = *attributes;
    if (cfsetispeed(&changed, *speed) != 0 || cfsetospeed(&changed, *speed) != 0)
        return false;
    // The old size must go first, since CS8 has all the size bits set: adding CS7 to it would
    // still mean 8 bits.
    changed.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    changed.c_cflag |= size->second;
    if (settings.m_Parity != SerialParity::None)
        changed.c_cflag |= PARENB;
    // PARENB alone means even parity, so a parity that is neither None nor Odd becomes even.
    if (settings.m_Parity == SerialParity::Odd)
        changed.c_cflag |= PARODD;
    if (settings.m_StopBits != SerialStopBits::One)
        changed.c_cflag |= CSTOPB;
    *attributes = changed;
    return true;
}

SerialSettings LineSettingsFrom(const termios& attributes, const SerialSettings& base)
{
    SerialSettings settings = base;
    // A rate of 0 cannot be handed back to ApplyLineSettings, which finds no such entry and
    // refuses it.
    settings.m_nBaudRate = BaudRateForSpeed(cfgetospeed(&attributes)).value_or(0);
    for (const auto& [bits, flag] : kSizes) {
        // The four sizes cover both bits of CSIZE, so one entry matches and the value from base is
        // replaced.
        if ((attributes.c_cflag & CSIZE) == flag)
            settings.m_nDataBits = bits;
    }
    if ((attributes.c_cflag & PARENB) == 0)
        settings.m_Parity = SerialParity::None;
    else
        settings.m_Parity =
            (attributes.c_cflag & PARODD) != 0 ? SerialParity::Odd : SerialParity::Even;
    // Two stop bits stand for 1.5 too; the line remembers which was asked for.
    if ((attributes.c_cflag & CSTOPB) == 0)
        settings.m_StopBits = SerialStopBits::One;
    else if (base.m_StopBits == SerialStopBits::One)
        settings.m_StopBits = SerialStopBits::Two;
    return settings;
}

}  // namespace Platform
