// Tells whether the program already runs for this user, through a local socket named after the
// user rather than through window titles: a copy that answers on the socket is running; a
// socket left behind by a copy that ended is stale and is taken over. The running copy listens
// and, when a second copy asks, raises its main window and opens the document the second copy
// was started with.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class CWinSingleInstance {
public:
    // What a later copy asks for: the running copy comes forward and, when the document is not
    // empty, opens it (an absolute path).
    using Request = std::function<void(const std::string& document)>;

    // The longest request a running copy reads; a longer one is dropped unread.
    static constexpr int kMaxRequestBytes = 64 * 1024;

    // The socket name for this user and product.
    static QString DefaultName();

    explicit CWinSingleInstance(QString name = DefaultName());
    ~CWinSingleInstance();

    CWinSingleInstance(const CWinSingleInstance&) = delete;
    CWinSingleInstance& operator=(const CWinSingleInstance&) = delete;

    // True when another copy answers on the socket.
    bool IsAnotherRunning() const;
    // Asks the running copy to restore, raise and activate its main window, and to open the
    // document when one is named. The path must be absolute: the running copy's working folder
    // is not this copy's.
    void ActivateOther(const std::string& document = {}) const;
    // Becomes the copy that answers; requested runs when a later copy asks. False when the
    // socket cannot be taken (another copy that the user chose to start beside this one).
    bool Listen(Request requested);

    // The line a later copy sends, and how the running copy reads it: false for a line that is
    // no request (the document is then left as it was).
    static QByteArray RequestLine(const std::string& document);
    static bool ReadRequestLine(const QByteArray& line, std::string* document);

private:
    QString m_Name;
    std::unique_ptr<QLocalServer> m_pServer;
};
