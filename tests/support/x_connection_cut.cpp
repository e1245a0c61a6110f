/*
 * Relays X protocol traffic between a program and a server, behind a display number that the
 * constructor claims. One thread polls a stop pipe, the listening socket and both ends of the
 * relayed connections. Server replies pass straight through, while the program's bytes are
 * gathered, split into whole requests and compared with the armed one before they go on. cutAt()
 * and cut() reach that thread through atomics, and the destructor stops it before closing the
 * descriptors it polls.
 */
#include "tests/support/x_connection_cut.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Byte 0 of sun_path stays NUL, which puts the name in Linux's abstract namespace. There the
// length delimits the name, so it must count that NUL and the path exactly: "/tmp/.X11-unix/X300"
// gives 1 + 19 bytes after the family field.
sockaddr_un abstractAddress(const QByteArray& path, socklen_t& length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.constData(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return address;
}

int connectTo(const QByteArray& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = abstractAddress(path, length);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return socket;
    ::close(socket);
    return -1;
}

// The casts to unsigned keep a byte of 0x80 or more from sign-extending: 0x80 0x01 reads as
// 0x0180, 384.
std::uint32_t read16(const QByteArray& bytes, int at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t read32(const QByteArray& bytes, int at) { return read16(bytes, at) | read16(bytes, at + 2) << 16; }

// One program's connection, and what it has sent that is not yet a whole
// request (a little-endian client's stream, as on this machine).
struct Connection {
    int program = -1;
    int server = -1;
    bool setUp = false;
    bool open = true;
    QByteArray pending;

    // The length of the first whole message pending, or 0 while it is cut.
    int firstMessageLength() const
    {
        // The set-up message is 12 bytes plus two strings, each padded to a multiple of 4: lengths
        // 18 and 16 give 12 + 20 + 16 = 48.
        if (!setUp) {
            if (pending.size() < 12)
                return 0;
            const auto pad = [](std::uint32_t n) { return (n + 3) & ~3u; };
            return static_cast<int>(12 + pad(read16(pending, 6)) + pad(read16(pending, 8)));
        }
        if (pending.size() < 4)
            return 0;
        // Lengths count 4-byte units, header included. Zero marks an extended request, whose
        // length is in the next 32 bits.
        if (const std::uint32_t units = read16(pending, 2))
            return static_cast<int>(units * 4);
        return pending.size() < 8 ? 0 : static_cast<int>(read32(pending, 4) * 4);
    }
};

// Passes what came from one side on (or into `copy`); false once that side
// has closed.
bool pass(int from, int to, QByteArray* copy)
{
    char buffer[65536];
    const ssize_t length = ::read(from, buffer, sizeof buffer);
    if (length <= 0)
        return false;
    // With `copy` given nothing is written to `to`; the caller decides what to forward.
    if (copy)
        copy->append(buffer, static_cast<int>(length));
    else
        (void)::write(to, buffer, static_cast<size_t>(length));
    return true;
}

} // namespace

XConnectionCut::XConnectionCut(const QString& serverDisplay)
    : m_serverSocket(QStringLiteral("/tmp/.X11-unix/X") + serverDisplay.mid(1))
{
    // A display number no X server takes meanwhile: their lock file, held
    // by this process.
    for (int number = 300; number < 400 && m_listener < 0; ++number) {
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        // O_EXCL makes the claim atomic: if the lock file exists, open fails and the next number
        // is tried.
        const int file = ::open(lock.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (file < 0)
            continue;
        // X lock files hold the process number right-aligned in ten characters and a newline, 11
        // bytes in all.
        const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())).rightJustified(10) + '\n';
        (void)::write(file, pid.constData(), pid.size());
        ::close(file);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address =
            abstractAddress(QStringLiteral("/tmp/.X11-unix/X%1").arg(number).toLocal8Bit(), length);
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(listener, 8) == 0) {
            m_listener = listener;
            m_number = number;
            m_lockFile = lock;
        } else {
            ::close(listener);
            ::unlink(lock.toLocal8Bit().constData());
        }
    }
    if (m_listener < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
        return;
    // Started last, when the members serve() reads are set.
    m_thread = std::thread([this] { serve(); });
}

XConnectionCut::~XConnectionCut()
{
    // The byte wakes poll(), which waits without a timeout. Joining comes before the closing
    // below, so the thread can't use a descriptor that is gone.
    if (m_thread.joinable()) {
        (void)::write(m_stop[1], "x", 1);
        m_thread.join();
    }
    for (int descriptor : {m_listener, m_stop[0], m_stop[1]})
        if (descriptor >= 0)
            ::close(descriptor);
    if (!m_lockFile.isEmpty())
        ::unlink(m_lockFile.toLocal8Bit().constData());
}

// Packed like the first two bytes of a request: major 130, minor 3 gives 33283. The initial -1
// matches no request, as those run from 0 to 65535.
void XConnectionCut::cutAt(std::uint8_t major, std::uint8_t minor) { m_armedRequest = major << 8 | minor; }

void XConnectionCut::serve()
{
    std::vector<std::unique_ptr<Connection>> connections;
    const QByteArray server = m_serverSocket.toLocal8Bit();
    for (;;) {
        // Rebuilt each round: stop pipe at 0, listener at 1, then a pair per connection, so
        // connection 2 has its program at 6 and its server at 7.
        std::vector<pollfd> watched{{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const auto& connection : connections) {
            watched.push_back({connection->program, POLLIN, 0});
            watched.push_back({connection->server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 || watched[0].revents)
            break;
        if (watched[1].revents) {
            auto connection = std::make_unique<Connection>();
            connection->program = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            connection->server = connectTo(server);
            if (connection->server < 0)
                ::close(connection->program);
            else
                connections.push_back(std::move(connection));
        }
        for (std::size_t index = 0; index < connections.size(); ++index) {
            Connection& connection = *connections[index];
            if (watched[2 + 2 * index + 1].revents && !pass(connection.server, connection.program, nullptr))
                connection.open = false;
            if (!watched[2 + 2 * index].revents || !connection.open)
                continue;
            // The bytes go to `pending`, not to the server, so a request can be checked before the
            // server sees it.
            if (!pass(connection.program, connection.server, &connection.pending))
                connection.open = false;
            // Whole requests go on to the server; the armed one breaks the
            // connection in both directions instead.
            while (const int length = connection.firstMessageLength()) {
                if (connection.pending.size() < length)
                    break;
                const int request = static_cast<std::uint8_t>(connection.pending[0]) << 8 |
                                    static_cast<std::uint8_t>(connection.pending[1]);
                // The set-up message is exempt, since its first byte is the byte order and not an
                // opcode. Requests ahead of the armed one have already been forwarded.
                if (connection.setUp && request == m_armedRequest) {
                    connection.open = false;
                    // Set before the sockets are closed below, so a program that sees the break
                    // finds cut() already true.
                    m_cut = true;
                    break;
                }
                (void)::write(connection.server, connection.pending.constData(), static_cast<size_t>(length));
                connection.pending.remove(0, length);
                connection.setUp = true;
            }
        }
        // Closing waits until the loop is done, because erasing inside it would shift the indexes
        // that tie connections to `watched`.
        std::erase_if(connections, [](const std::unique_ptr<Connection>& connection) {
            if (connection->open)
                return false;
            ::close(connection->program);
            ::close(connection->server);
            return true;
        });
    }
    for (const auto& connection : connections) {
        ::close(connection->program);
        ::close(connection->server);
    }
}
