#include "shell/app/single_instance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>

#include "platform/files.h"

namespace tavrix {
namespace {

constexpr int kWakeTimeoutMs = 1000;

QString LockPath() {
    return QFile::decodeName((UserConfigDirectory() / "running.lock").c_str());
}

/// A socket's path is too short to lie beside the lock, so it is only named after it.
QString SocketName() {
    return "tavrix-" +
           QCryptographicHash::hash(LockPath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

}  // namespace

SingleInstance::SingleInstance() : lock_(LockPath()) {
    lock_.setStaleLockTime(0);  // A lock is stale when its process has gone, never by age.
    if (!lock_.tryLock()) {
        // Settings that cannot be written are no reason not to start.
        first_ = lock_.error() != QLockFile::LockFailedError;
        if (!first_) {
            QLocalSocket socket;
            socket.connectToServer(SocketName());
            socket.waitForConnected(kWakeTimeoutMs);
        }
        return;
    }
    QLocalServer::removeServer(SocketName());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(SocketName());
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* caller = server_.nextPendingConnection())
            caller->deleteLater();
        if (wake_)
            wake_();
    });
}

}  // namespace tavrix
