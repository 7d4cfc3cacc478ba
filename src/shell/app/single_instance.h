// One copy of the program runs for each user. A second start only wakes the first.
#pragma once

#include <functional>

#include <QLocalServer>
#include <QLockFile>

namespace tavrix {

class SingleInstance {
public:
    /// Becomes the running instance, or wakes the one that is.
    SingleInstance();

    bool isFirst() const { return first_; }

    /// `wake` is called whenever the program is started again.
    void onSecondStart(std::function<void()> wake) { wake_ = std::move(wake); }

private:
    QLockFile lock_;
    QLocalServer server_;
    std::function<void()> wake_;
    bool first_ = true;
};

}  // namespace tavrix
