#pragma once
// The notification hub: game-state events travel from subjects to observers through the
// ObserverManager, so that sources and listeners never refer to each other directly.
//
// Subjects register with the manager on their first frame. An observer asks on its first frame
// and is attached one frame later to every subject of the type it asked for that is registered
// by then, so every subject present at scene load is found whatever the order of first frames.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ObserverSystem {

enum class NotificationType : int32_t { Win = 0, Fail = 1, Start = 2, End = 3 };
enum class SubjectType : int32_t { GameState = 0 };

class Observer : public engine::Component {
public:
    virtual void OnNotify(NotificationType notificationType) = 0;
};

class Subject : public engine::Component {
public:
    // Appends, without a duplicate check: registering twice delivers twice.
    void RegisterObserver(Observer& observer);
    // Removes the first entry equal to `observer`, if any.
    void RemoveObserver(Observer& observer);
    // Calls OnNotify on every observer in registration order, synchronously. Observers
    // destroyed since they registered are skipped.
    void Notify(NotificationType notificationType);

    SubjectType subjectType() const { return _subjectType; }
    size_t observerCount() const { return _observer.size(); }

    SubjectType _subjectType = SubjectType::GameState;  // set by the scene builder

protected:
    void Start() override { OnInit(); }

private:
    void OnInit();
    std::vector<engine::Ref<Observer>> _observer;
};

class ObserverManager : public engine::Component {
public:
    static inline ObserverManager* Instance = nullptr;

    void RegisterSubject(Subject& subject);
    // Attaches `observer` to the subjects of `subjectType` one frame from now (returns at once).
    void RegisterObserver(Observer& observer, SubjectType subjectType);
    void RemoveSubject(Subject& subject);
    // Removes `observer` from every registered subject, in registration order.
    void RemoveObserver(Observer& observer);
    size_t subjectCount() const { return _subject.size(); }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    engine::Routine RegisterObserverDelay(engine::Ref<Observer> observer, SubjectType subjectType);
    std::vector<engine::Ref<Subject>> _subject;
};

// A developer subject: W raises Win, F Fail, S Start, E Fail (in that order when several keys
// go down in one frame).
class Controller : public Subject {
public:
    void Update() override;
};

// A generic single-instance component base. The game itself does not derive from it.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance; }
    void Awake() override { instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline T* instance = nullptr;
};

}  // namespace ObserverSystem
