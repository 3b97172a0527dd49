#pragma once

#include <functional>
#include <memory>

#include "engine/core/MainThreadQueue.h"

namespace engine::sdk {

// Marks a stand-in (or one of its objects) alive. Answers posted for it through an AnswerChannel
// do nothing once it is gone; Renew() drops the answers still pending without ending the owner.
class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<char>()) {}
    std::weak_ptr<const void> Watch() const { return m_token; }
    void Renew() { m_token = std::make_shared<char>(); }

private:
    std::shared_ptr<char> m_token;
};

// Carries a stand-in's answers to the main thread through the world's main-thread queue, so they
// always arrive in a later frame than the call. Copies may travel to worker threads: a copy keeps
// the queue alive, so an answer posted after the world is gone is harmless (it never runs).
class AnswerChannel {
public:
    AnswerChannel(std::shared_ptr<MainThreadQueue> queue, std::weak_ptr<const void> owner);

    // Any thread. Runs `answer` on the main thread when the queue has run `frames` more times after
    // its next run (0: at its next run), unless the owner is gone by then.
    void Post(int frames, std::function<void()> answer) const;
    // Any thread. Runs `answer` at the first queue run at which real time since start-up has
    // reached `realTime` seconds, unless the owner is gone by then.
    void PostAtRealTime(double realTime, std::function<void()> answer) const;

private:
    std::shared_ptr<MainThreadQueue> m_queue;
    std::weak_ptr<const void> m_owner;
};

}  // namespace engine::sdk
