#include "WSource/Shell/CWinSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr int kConnectMilliseconds = 500;
const char kActivateRequest[] = "activate\n";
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

void CWinSingleInstance::ActivateOther() const
{
    QLocalSocket socket;
    socket.connectToServer(m_Name);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return;
    socket.write(kActivateRequest);
    socket.waitForBytesWritten(kConnectMilliseconds);
    socket.disconnectFromServer();
}

bool CWinSingleInstance::Listen(std::function<void()> activate)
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
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, activate]() {
        while (QLocalSocket* socket = raw->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, activate]() {
                if (socket->readAll().contains("activate") && activate)
                    activate();
            });
        }
    });
    m_pServer = std::move(server);
    return true;
}
