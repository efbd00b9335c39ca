#include "WSource/Shell/CWinSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

#include <unistd.h>

namespace {
constexpr int kConnectMilliseconds = 500;
const QByteArray kActivateRequest = "activate";
// Followed by the document's path, percent-encoded so that no byte of a file name (a line
// break, a byte that is no UTF-8) can end or change the request.
const QByteArray kOpenRequest = "open ";

// Reads a connection's request once its line is whole; a connection that sends more than a
// request can hold, or closes before its line ends, asks for nothing.
void ServeConnection(QLocalSocket* socket, const CWinSingleInstance::Request& requested)
{
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received, requested]() {
        // Never more than one byte past the longest request is taken in.
        received->append(socket->read(CWinSingleInstance::kMaxRequestBytes + 1 - received->size()));
        const qsizetype end = received->indexOf('\n');
        if (end < 0 && received->size() <= CWinSingleInstance::kMaxRequestBytes)
            return;
        std::string document;
        const bool understood =
            end >= 0 && CWinSingleInstance::ReadRequestLine(received->left(end), &document);
        received->clear();
        socket->disconnectFromServer();
        if (understood && requested)
            requested(document);
    });
}
}  // namespace

QString CWinSingleInstance::DefaultName()
{
    return QStringLiteral("tabulix-%1").arg(static_cast<qulonglong>(getuid()));
}

CWinSingleInstance::CWinSingleInstance(QString name) : m_Name(std::move(name)) {}

CWinSingleInstance::~CWinSingleInstance() = default;

bool CWinSingleInstance::IsAnotherRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    return socket.waitForConnected(kConnectMilliseconds);
}

void CWinSingleInstance::ActivateOther(const std::string& document) const
{
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return;
    socket.write(RequestLine(document) + '\n');
    socket.waitForBytesWritten(kConnectMilliseconds);
    socket.disconnectFromServer();
}

QByteArray CWinSingleInstance::RequestLine(const std::string& document)
{
    if (document.empty())
        return kActivateRequest;
    return kOpenRequest + QByteArray::fromStdString(document).toPercentEncoding();
}

bool CWinSingleInstance::ReadRequestLine(const QByteArray& line, std::string* document)
{
    if (line.size() > kMaxRequestBytes)
        return false;
    if (line == kActivateRequest) {
        document->clear();
        return true;
    }
    if (!line.startsWith(kOpenRequest))
        return false;
    const QByteArray encoded = line.mid(kOpenRequest.size());
    const QByteArray path = QByteArray::fromPercentEncoding(encoded);
    // Only an absolute path names the same file in both copies; a zero byte ends no path.
    if (!path.startsWith('/') || path.contains('\0'))
        return false;
    *document = path.toStdString();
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
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, requested]() {
        while (QLocalSocket* socket = raw->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            ServeConnection(socket, requested);
        }
    });
    m_pServer = std::move(server);
    return true;
}
