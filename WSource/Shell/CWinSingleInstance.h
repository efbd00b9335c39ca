// Tells whether the program already runs for this user on this display, through a local socket
// named after the user and the display rather than through window titles: a copy that answers
// on the socket is running; a socket left behind by a copy that ended is stale and is taken
// over. The running copy listens and, when a second copy asks, raises its main window and opens
// (and prints, when asked to) the document the second copy was started with. A connection
// that does not finish its request in time is closed, so that none is held open for ever.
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
    // empty, opens it (an absolute path), and prints it when print is true.
    using Request = std::function<void(const std::string& document, bool print)>;

    // The longest request a running copy reads; a longer one is dropped unread.
    static constexpr int kMaxRequestBytes = 64 * 1024;
    // How long a running copy waits for a connection's whole request before closing it.
    static constexpr int kRequestMilliseconds = 5000;

    // The socket name for this user, product and display: in the user's runtime folder when
    // the session has one, else in the temporary folder.
    static QString DefaultName();

    explicit CWinSingleInstance(QString name = DefaultName());
    ~CWinSingleInstance();

    CWinSingleInstance(const CWinSingleInstance&) = delete;
    CWinSingleInstance& operator=(const CWinSingleInstance&) = delete;

    // True when another copy answers on the socket.
    bool IsAnotherRunning() const;
    // Asks the running copy to restore, raise and activate its main window, and to open the
    // document when one is named (and print it when print is true). The path must be absolute:
    // the running copy's working folder is not this copy's.
    void ActivateOther(const std::string& document = {}, bool print = false) const;
    // Becomes the copy that answers; requested runs when a later copy asks. False when the
    // socket cannot be taken (another copy that the user chose to start beside this one).
    bool Listen(Request requested);
    // How long a connection may take to send its whole request (set before Listen).
    void SetRequestMilliseconds(int milliseconds) { m_nRequestMilliseconds = milliseconds; }

    // The line a later copy sends, and how the running copy reads it: false for a line that is
    // no request (the document and the print flag are then left as they were).
    static QByteArray RequestLine(const std::string& document, bool print = false);
    static bool ReadRequestLine(const QByteArray& line, std::string* document,
                                bool* print = nullptr);

private:
    // The display this copy shows on, as a part of a socket name ("" when none is known).
    static QString DisplayForName();

    QString m_Name;
    int m_nRequestMilliseconds = kRequestMilliseconds;
    std::unique_ptr<QLocalServer> m_pServer;
};
