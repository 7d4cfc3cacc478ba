// A fresh drawing without any window, a user who is listened to, and plain facts about the objects.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "tavcore/store.h"
#include "tavcore/user_interface.h"

namespace tavrix::test {

/// Stands in for the user for as long as it lives.
class RecordingUser : public UserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    /// Those of the questions that were asked under the stop sign.
    std::vector<std::string> stopSignQuestions;
    /// Given to the questions in turn; once they are used up the answer is Yes.
    std::deque<Answer> answers;
    /// Press Stop as soon as an operation shows progress, which it then does at once.
    bool stops = false;

    void showMessage(Severity severity, std::string_view text) override;
    Answer ask(std::string_view question, Buttons buttons) override;
    Answer askWithStopSign(std::string_view question, Buttons buttons) override;
    std::chrono::milliseconds progressDelay() const override;
    bool showProgress(std::string_view activity) override;
};

/// The objects of the draw-mode layers, bottom first.
std::vector<EntityHandle> AllObjects();

/// Every outline of those objects, bottom first.
std::vector<Outline> AllOutlines();

/// The outlines of every object in `layer`, bottom first.
std::vector<Outline> OutlinesOnLayer(EntityHandle layer);

/// The area that an object's outlines enclose: counter-clockwise ones add to it, clockwise ones take away.
double AreaOf(EntityHandle object);
double LengthOf(const Outline& outline);

/// Every record of the store with its place, for telling whether two states of a drawing are the same.
struct RecordState {
    EntityHandle handle;
    EntityHandle owner;
    int groupId;
    Pattern pattern;
    EntityData data;

    friend bool operator==(const RecordState&, const RecordState&) = default;
};

std::vector<RecordState> StoreState();

}  // namespace tavrix::test
