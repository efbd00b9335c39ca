// Tells whether the program already runs for this user, through a local socket named after the
// user rather than through window titles: a copy that answers on the socket is running; a
// socket left behind by a copy that ended is stale and is taken over. The running copy listens
// and, when a second copy asks, raises its main window.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

class CWinSingleInstance {
public:
    // The socket name for this user and product.
    static QString DefaultName();

    explicit CWinSingleInstance(QString name = DefaultName());
    ~CWinSingleInstance();

    CWinSingleInstance(const CWinSingleInstance&) = delete;
    CWinSingleInstance& operator=(const CWinSingleInstance&) = delete;

    // True when another copy answers on the socket.
    bool IsAnotherRunning() const;
    // Asks the running copy to restore, raise and activate its main window.
    void ActivateOther() const;
    // Becomes the copy that answers; activate runs when a later copy asks. False when the
    // socket cannot be taken (another copy that the user chose to start beside this one).
    bool Listen(std::function<void()> activate);

private:
    QString m_Name;
    std::unique_ptr<QLocalServer> m_pServer;
};
