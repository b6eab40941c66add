/*
 * Delivers each notification by direct calls inside Notify, so a subject's sender resumes once its
 * observers have reacted. The manager only introduces the two sides: subjects enter its list from
 * Start, and RegisterObserver starts a routine that later adds the observer to the matching
 * subjects' own lists. After that, events bypass the manager. References to destroyed components
 * read as null and are skipped, not pruned.
 */
#include "game/state/ObserverSystem.h"

#include <algorithm>

#include "platform/core/Input.h"

namespace ObserverSystem {

void Subject::RegisterObserver(Observer& observer) { _observer.emplace_back(observer); }

void Subject::RemoveObserver(Observer& observer) {
    // Only the first match goes, so an observer registered twice still receives one delivery after
    // a single removal.
    auto it = std::find(_observer.begin(), _observer.end(), engine::Ref<Observer>(observer));
    if (it != _observer.end()) _observer.erase(it);
}

void Subject::Notify(NotificationType notificationType) {
    // Observers do not come and go while a subject notifies; walk a copy all the same, so that
    // a listener that reacts by unregistering cannot disturb the walk.
    std::vector<engine::Ref<Observer>> observers = _observer;
    for (const engine::Ref<Observer>& ref : observers)
        if (Observer* o = ref.get()) o->OnNotify(notificationType);
}

void Subject::OnInit() {
    // Nothing retries this, so the manager's Awake has to come before a subject's Start for that
    // subject to be listed.
    if (ObserverManager::Instance) ObserverManager::Instance->RegisterSubject(*this);
}

void ObserverManager::RegisterSubject(Subject& subject) { _subject.emplace_back(subject); }

void ObserverManager::RegisterObserver(Observer& observer, SubjectType subjectType) {
    StartRoutine(RegisterObserverDelay(engine::Ref<Observer>(observer), subjectType));
}

engine::Routine ObserverManager::RegisterObserverDelay(engine::Ref<Observer> observer, SubjectType subjectType) {
    co_await engine::NextFrame();
    // The observer may be destroyed during the wait, which is why the routine carries a Ref and
    // resolves it only now.
    Observer* o = observer.get();
    if (!o) co_return;
    for (const engine::Ref<Subject>& ref : std::vector<engine::Ref<Subject>>(_subject))
        if (Subject* s = ref.get(); s && s->subjectType() == subjectType) s->RegisterObserver(*o);
}

void ObserverManager::RemoveSubject(Subject& subject) {
    auto it = std::find(_subject.begin(), _subject.end(), engine::Ref<Subject>(subject));
    if (it != _subject.end()) _subject.erase(it);
}

void ObserverManager::RemoveObserver(Observer& observer) {
    for (const engine::Ref<Subject>& ref : _subject)
        if (Subject* s = ref.get()) s->RemoveObserver(observer);
}

void Controller::Update() {
    using engine::Input;
    using engine::Key;
    // The tests are independent, so F and E pressed in one frame deliver Fail twice.
    if (Input::GetKeyDown(Key::W)) Notify(NotificationType::Win);
    if (Input::GetKeyDown(Key::F)) Notify(NotificationType::Fail);
    if (Input::GetKeyDown(Key::S)) Notify(NotificationType::Start);
    if (Input::GetKeyDown(Key::E)) Notify(NotificationType::Fail);
}

}  // namespace ObserverSystem
