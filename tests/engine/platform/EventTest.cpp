/*
 * Checks how an event stores, orders and calls its handlers, and what happens when a handler
 * changes the event in the middle of a raise. A subscription is known by its key, which is either
 * a plain address or an object together with one of its methods. Named listeners append their
 * calls to one shared list, so comparing that list shows which handlers ran, in which order and
 * with what damage.
 */
#include "engine/platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Hit {
    int damage = 0;
};

// Records each call as "<name>:<damage>".
class Listener {
public:
    Listener(std::string name, std::vector<std::string>& calls) : m_name(std::move(name)), m_calls(calls) {}
    void OnHit(const void*, const Hit& hit) { m_calls.push_back(m_name + ":" + std::to_string(hit.damage)); }
    void OnOther(const void*, const Hit&) { m_calls.push_back(m_name + ":other"); }

private:
    std::string m_name;
    // Shared by reference between listeners, so the list shows the order of calls across objects;
    // it must outlive them.
    std::vector<std::string>& m_calls;
};

class EventTest : public testing::Test {
protected:
    Event<Hit> event;
    std::vector<std::string> calls;
    Listener a{"a", calls};
    Listener b{"b", calls};
};

TEST_F(EventTest, RaiseWithoutListenersDoesNothing) {
    EXPECT_FALSE(event.HasListeners());
    event.Raise(nullptr, Hit{1});
    // Removing a key that was never subscribed does nothing, in both the method form and the plain
    // form.
    event.Unsubscribe(&a, &Listener::OnHit);
    event.Unsubscribe(&a);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, CallsHandlersInSubscriptionOrderWithSenderAndArguments) {
    const int sender = 0;
    const void* seen = nullptr;
    event.Subscribe(&b, &Listener::OnHit);
    // The address of sender serves twice here: as the plain key of this handler and as the sender
    // given to Raise.
    event.Subscribe(&sender, [&](const void* from, const Hit&) { seen = from; });
    event.Subscribe(&a, &Listener::OnHit);
    event.Raise(&sender, Hit{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3", "a:3"}));
    EXPECT_EQ(seen, &sender);
}

TEST_F(EventTest, KeysIdentifySubscriptions) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this pointer type, so each case receives the event
        // and the listeners as parameters.
        void (*act)(Event<Hit>&, Listener& a, Listener& b);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"same method twice keeps one",
         [](Event<Hit>& e, Listener& x, Listener&) {
             e.Subscribe(&x, &Listener::OnHit);
             e.Subscribe(&x, &Listener::OnHit);
         },
         {"a:1"}},
        {"two methods of one object are two",
         [](Event<Hit>& e, Listener& x, Listener&) {
             e.Subscribe(&x, &Listener::OnHit);
             e.Subscribe(&x, &Listener::OnOther);
         },
         {"a:1", "a:other"}},
        {"unsubscribe removes only that method",
         [](Event<Hit>& e, Listener& x, Listener& y) {
             e.Subscribe(&x, &Listener::OnHit);
             e.Subscribe(&x, &Listener::OnOther);
             e.Subscribe(&y, &Listener::OnHit);
             e.Unsubscribe(&x, &Listener::OnHit);
         },
         {"a:other", "b:1"}},
        {"plain key replaced keeps its place",
         [](Event<Hit>& e, Listener& x, Listener& y) {
             // The third subscription reuses this key, so its handler takes over the first place:
             // a:1 comes before b:1, and a:other never appears.
             e.Subscribe(&x, [&x](const void* s, const Hit& h) { x.OnOther(s, h); });
             e.Subscribe(&y, &Listener::OnHit);
             e.Subscribe(&x, [&x](const void* s, const Hit& h) { x.OnHit(s, h); });
         },
         {"a:1", "b:1"}},
        {"plain key and method key of one object differ",
         [](Event<Hit>& e, Listener& x, Listener&) {
             e.Subscribe(&x, [&x](const void* s, const Hit& h) { x.OnOther(s, h); });
             e.Subscribe(&x, &Listener::OnHit);
             // The plain form removes only the plain subscription; the method subscription of the
             // same object stays and gives a:1.
             e.Unsubscribe(&x);
         },
         {"a:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh event, but the listeners write to the fixture's list, so that has
        // to be emptied too.
        Event<Hit> e;
        calls.clear();
        c.act(e, a, b);
        e.Raise(nullptr, Hit{1});
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EventTest, UnsubscribeDuringRaiseSkipsTheRemovedHandler) {
    event.Subscribe(&calls, [&](const void*, const Hit&) {
        calls.push_back("first");
        // b is still waiting for its turn in this raise and must be skipped, while a, after it, is
        // still called. The handler then removes itself as it runs, so the second raise adds only
        // a:4.
        event.Unsubscribe(&b, &Listener::OnHit);
        event.Unsubscribe(&calls);
    });
    event.Subscribe(&b, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnHit);
    event.Raise(nullptr, Hit{2});
    event.Raise(nullptr, Hit{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a:2", "a:4"}));
}

TEST_F(EventTest, SubscribeDuringRaiseTakesEffectOnTheNextRaise) {
    event.Subscribe(&calls, [&](const void*, const Hit&) {
        calls.push_back("first");
        // Runs in both raises, but the second call meets a key that is already there, so a is
        // still called only once, with 4.
        event.Subscribe(&a, &Listener::OnHit);
    });
    event.Raise(nullptr, Hit{2});
    event.Raise(nullptr, Hit{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "a:4"}));
}

TEST_F(EventTest, ReplacingTheRunningHandlerDuringRaiseIsSafe) {
    event.Subscribe(&calls, [&](const void*, const Hit&) {
        const std::string captured(1000, 'x');
        event.Subscribe(&calls, [&calls = calls, captured](const void*, const Hit&) { calls.push_back("new"); });
        // Uses the running lambda's own captures after its key was given a new handler, so the old
        // lambda has to stay alive until it returns.
        calls.push_back("old");
    });
    event.Raise(nullptr, Hit{});
    event.Raise(nullptr, Hit{});
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

TEST_F(EventTest, ClearDuringRaiseStopsTheRaise) {
    // The listener a comes later in the order, so an empty list proves that the raise ended at the
    // Clear.
    event.Subscribe(&calls, [&](const void*, const Hit&) { event.Clear(); });
    event.Subscribe(&a, &Listener::OnHit);
    event.Raise(nullptr, Hit{1});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
}  // namespace engine
