/*
 * Answers the program's questions from a prepared queue, and reads objects, outlines and records
 * out of the store by walking its member lists. The walks keep the order of those lists, so two
 * results can be compared element by element.
 */
#include "support/drawing.h"

#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

// Puts each record ahead of its own members, depth first, so that a changed order shows as a
// difference even when the records are equal.
void AddStates(EntityHandle list, std::vector<RecordState>& states) {
    for (const EntityHandle handle : MembersOf(list)) {
        const EntityRecord& record = *ObjPtr(handle);
        states.push_back({handle, record.owner, record.groupId, record.pattern, record.data()});
        AddStates(handle, states);
    }
}

}  // namespace

void RecordingUser::showMessage(Severity, std::string_view text) {
    messages.emplace_back(text);
}

Answer RecordingUser::ask(std::string_view question, Buttons) {
    questions.emplace_back(question);
    if (answers.empty())
        return Answer::Yes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

Answer RecordingUser::askWithStopSign(std::string_view question, Buttons buttons) {
    stopSignQuestions.emplace_back(question);
    // Goes through `ask`, so the question lands in `questions` as well and uses up one answer.
    return ask(question, buttons);
}

std::chrono::milliseconds RecordingUser::progressDelay() const {
    return stops ? std::chrono::milliseconds(0) : UserInterface::progressDelay();
}

bool RecordingUser::showProgress(std::string_view) {
    return stops;
}

std::vector<EntityHandle> AllObjects() {
    std::vector<EntityHandle> objects;
    for (const EntityHandle layer : MembersOf(EntityHandle::DrawLayers))
        for (const EntityHandle object : MembersOf(layer))
            objects.push_back(object);
    return objects;
}

std::vector<Outline> AllOutlines() {
    std::vector<Outline> outlines;
    for (const EntityHandle object : AllObjects())
        for (Outline& outline : ObjOutlines(object))
            outlines.push_back(std::move(outline));
    return outlines;
}

std::vector<Outline> OutlinesOnLayer(EntityHandle layer) {
    std::vector<Outline> outlines;
    for (const EntityHandle object : MembersOf(layer))
        ForEachOutline(object, [&](const Outline& outline) { outlines.push_back(outline); });
    return outlines;
}

double AreaOf(EntityHandle object) {
    double area = 0;
    // Counter-clockwise outlines have a negative signed area, hence the subtraction: -100 for an
    // outer outline and 20 for a hole give 80.
    ForEachOutline(object, [&](const Outline& outline) { area -= outline.signedArea(); });
    return area;
}

double LengthOf(const Outline& outline) {
    // Curves are measured along their chords, hence the fine tolerance.
    const std::vector<Point> points = outline.flattened(1e-7);
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

std::vector<RecordState> StoreState() {
    using enum EntityHandle;
    std::vector<RecordState> states;
    // The records of these lists themselves are left out; only what lies beneath them is noted.
    for (const EntityHandle list : {Colors, Groups, Guides, DrawLayers, PanelLayers, RegMarks})
        AddStates(list, states);
    return states;
}

}  // namespace tavrix::test
