#include "WSource/Shell/CWinSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {
constexpr int kConnectMilliseconds = 500;
const QByteArray kActivateRequest = "activate";
// Followed by the document's path, percent-encoded so that no byte of a file name (a line
// break, a byte that is no UTF-8) can end or change the request.
const QByteArray kOpenRequest = "open ";
// The same, for a document to open and print.
const QByteArray kPrintRequest = "print ";

// A connection that has not sent its whole request in time is closed: a copy that hangs, or
// anything else that connects and waits, holds no connection of the running copy for ever.
void CloseWhenLate(QLocalSocket* socket, int milliseconds)
{
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, socket, [socket]() {
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(milliseconds);
}

// Reads a connection's request once its line is whole; a connection that sends more than a
// request can hold, or closes before its line ends, asks for nothing.
void ServeConnection(QLocalSocket* socket, const CWinSingleInstance::Request& requested,
                     int requestMilliseconds)
{
    CloseWhenLate(socket, requestMilliseconds);
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received, requested]() {
        // Never more than one byte past the longest request is taken in.
        received->append(socket->read(CWinSingleInstance::kMaxRequestBytes + 1 - received->size()));
        const qsizetype end = received->indexOf('\n');
        if (end < 0 && received->size() <= CWinSingleInstance::kMaxRequestBytes)
            return;
        std::string document;
        bool print = false;
        const bool understood =
            end >= 0 && CWinSingleInstance::ReadRequestLine(received->left(end), &document, &print);
        received->clear();
        socket->disconnectFromServer();
        if (understood && requested)
            requested(document, print);
    });
}

void ServeNewConnections(QLocalServer* server, const CWinSingleInstance::Request& requested,
                         int requestMilliseconds)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ServeConnection(socket, requested, requestMilliseconds);
    }
}
}  // namespace

QString CWinSingleInstance::DefaultName()
{
    QString name = QStringLiteral("tabulix-%1").arg(static_cast<qulonglong>(getuid()));
    // A copy on another display is another desk: the user there neither sees this copy's
    // window nor the document it would open.
    const QString display = DisplayForName();
    if (!display.isEmpty())
        name += QLatin1Char('-') + display;
    // The runtime folder is the user's alone; the temporary folder is everybody's.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

QString CWinSingleInstance::DisplayForName()
{
    QString display = qEnvironmentVariable("DISPLAY");
    // ":0" and ":0.1" are screens of one display.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype screen = display.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && screen > colon)
        display.truncate(screen);
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    // Only letters, digits and '_' reach the file name.
    for (QChar& c : display)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = QLatin1Char('_');
    return display;
}

CWinSingleInstance::CWinSingleInstance(QString name) : m_Name(std::move(name)) {}

CWinSingleInstance::~CWinSingleInstance() = default;

bool CWinSingleInstance::IsAnotherRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    return socket.waitForConnected(kConnectMilliseconds);
}

void CWinSingleInstance::ActivateOther(const std::string& document, bool print) const
{
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return;
    socket.write(RequestLine(document, print) + '\n');
    socket.waitForBytesWritten(kConnectMilliseconds);
    socket.disconnectFromServer();
}

QByteArray CWinSingleInstance::RequestLine(const std::string& document, bool print)
{
    if (document.empty())
        return kActivateRequest;
    return (print ? kPrintRequest : kOpenRequest) +
           QByteArray::fromStdString(document).toPercentEncoding();
}

bool CWinSingleInstance::ReadRequestLine(const QByteArray& line, std::string* document, bool* print)
{
    if (line.size() > kMaxRequestBytes)
        return false;
    if (line == kActivateRequest) {
        document->clear();
        if (print != nullptr)
            *print = false;
        return true;
    }
    const bool printing = line.startsWith(kPrintRequest);
    if (!printing && !line.startsWith(kOpenRequest))
        return false;
    const QByteArray encoded = line.mid(printing ? kPrintRequest.size() : kOpenRequest.size());
    const QByteArray path = QByteArray::fromPercentEncoding(encoded);
    // Only an absolute path names the same file in both copies; a zero byte ends no path.
    if (!path.startsWith('/') || path.contains('\0'))
        return false;
    *document = path.toStdString();
    if (print != nullptr)
        *print = printing;
    return true;
}

bool CWinSingleInstance::Listen(Request requested)
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_Name)) {
        // Nobody answered before, so a socket file left there belongs to a copy that ended.
        if (IsAnotherRunning())
            return false;
        QLocalServer::removeServer(m_Name);
        if (!server->listen(m_Name))
            return false;
    }
    QLocalServer* raw = server.get();
    const int late = m_nRequestMilliseconds;
    QObject::connect(raw, &QLocalServer::newConnection, raw,
                     [raw, requested, late]() { ServeNewConnections(raw, requested, late); });
    m_pServer = std::move(server);
    return true;
}
