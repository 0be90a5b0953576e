#include "game/utils/collections/WeakEventHandler.hpp"

#include "engine/core/Object.hpp"
#include "game/utils/collections/EventArgs.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessivar::Utils {
namespace {

using Args = EventArgs<int, std::string>;
using Handler = WeakEventHandler<Args>;

TEST(EventArgsPair, HoldsBothValuesInConstructorOrder) {
    const Args args(7, "seven");
    EXPECT_EQ(args.Arg1(), 7);
    EXPECT_EQ(args.Arg2(), "seven");

    const EventArgs<std::string, std::string> same("first", "second");
    EXPECT_EQ(same.Arg1(), "first");
    EXPECT_EQ(same.Arg2(), "second");

    const EventArgsBase& base = args;
    const auto* back = dynamic_cast<const Args*>(&base);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Arg2(), "seven");
}

struct Call {
    const void* sender;
    int arg1;
    std::string arg2;
};

struct Listener {
    std::vector<Call>* log;
    void OnEvent(const void* sender, const Args& e) { log->push_back({sender, e.Arg1(), e.Arg2()}); }
    void OnEventConst(const void* sender, const Args& e) const {
        log->push_back({sender, -e.Arg1(), e.Arg2()});
    }
};

TEST(WeakEventHandler, ForwardsToTheTargetWhileItLivesAndDoesNothingOnceItIsGone) {
    struct Case {
        std::string name;
        bool constMethod;
    };
    for (const Case& c : {Case{"method", false}, Case{"const method", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<Call> log;
        auto target = std::make_shared<Listener>(Listener{&log});
        std::weak_ptr<Listener> observer = target;
        const Handler handler =
            c.constMethod ? Handler(target, &Listener::OnEventConst) : Handler(target, &Listener::OnEvent);
        EXPECT_EQ(target.use_count(), 1); // the handler does not hold the target

        const int sender = 0;
        handler.Handler(&sender, Args(3, "hit"));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].sender, &sender);
        EXPECT_EQ(log[0].arg1, c.constMethod ? -3 : 3);
        EXPECT_EQ(log[0].arg2, "hit");

        target.reset();
        EXPECT_TRUE(observer.expired());
        handler.Handler(&sender, Args(4, "after"));
        handler.Handler(Args(5, "after"));
        EXPECT_EQ(log.size(), 1u);
    }
}

TEST(WeakEventHandler, RaisedWithOnlyArgumentsItPassesItselfAsTheSender) {
    std::vector<Call> log;
    auto target = std::make_shared<const Listener>(Listener{&log});
    const Handler handler(target, &Listener::OnEventConst);
    handler.Handler(Args(1, "self"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, &handler);
}

struct SelfReleasing {
    std::shared_ptr<SelfReleasing>* owner;
    std::vector<Call>* log;
    void OnEvent(const void* sender, const Args& e) {
        owner->reset();                               // drops the last outside owner during the call
        log->push_back({sender, e.Arg1(), e.Arg2()}); // still touches its own members
    }
};

TEST(WeakEventHandler, KeepsTheTargetAliveForTheLengthOfACall) {
    std::vector<Call> log;
    std::shared_ptr<SelfReleasing> owner;
    owner = std::make_shared<SelfReleasing>(SelfReleasing{&owner, &log});
    const WeakEventHandler<Args> handler(owner, &SelfReleasing::OnEvent);
    handler.Handler(nullptr, Args(9, "last"));
    EXPECT_EQ(owner, nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].arg1, 9);
    handler.Handler(nullptr, Args(10, "gone"));
    EXPECT_EQ(log.size(), 1u);
}

struct ObjectListener : Engine::Object {
    std::vector<Call>* log = nullptr;
    explicit ObjectListener(std::vector<Call>* calls) : log(calls) {}
    void OnEvent(const void* sender, const Args& e) { log->push_back({sender, e.Arg1(), e.Arg2()}); }
};

// An engine object that is not first among its bases, so its Object part sits away from its start.
struct Padding {
    virtual ~Padding() = default;
    long long filler[3] = {};
};
struct OffsetListener : Padding, ObjectListener {
    using ObjectListener::ObjectListener;
};

TEST(WeakEventHandler, HoldsEngineObjectsThroughTheirHandle) {
    std::vector<Call> log;
    std::optional<ObjectListener> plain(std::in_place, &log);
    std::optional<OffsetListener> offset(std::in_place, &log);
    const Handler plainHandler(*plain, &ObjectListener::OnEvent);
    const Handler offsetHandler(*offset, &OffsetListener::OnEvent);

    plainHandler.Handler(nullptr, Args(1, "plain"));
    offsetHandler.Handler(nullptr, Args(2, "offset"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].arg2, "plain");
    EXPECT_EQ(log[1].arg2, "offset");

    plain.reset();
    offset.reset();
    plainHandler.Handler(nullptr, Args(3, "gone"));
    offsetHandler.Handler(nullptr, Args(4, "gone"));
    EXPECT_EQ(log.size(), 2u);
}

std::vector<Call>* functionLog = nullptr;
void RecordCall(const void* sender, const Args& e) {
    functionLog->push_back({sender, e.Arg1(), e.Arg2()});
}

TEST(WeakEventHandler, ACallbackWithoutATargetIsAlwaysCalled) {
    std::vector<Call> log;
    functionLog = &log;
    const Handler handler(&RecordCall);
    handler.Handler(Args(1, "one"));
    handler.Handler(nullptr, Args(2, "two"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sender, &handler);
    EXPECT_EQ(log[1].arg2, "two");
    functionLog = nullptr;
}

TEST(WeakEventHandler, RefusesATargetOrCallbackThatCouldNeverBeCalled) {
    std::vector<Call> log;
    auto target = std::make_shared<Listener>(Listener{&log});
    std::shared_ptr<Listener> noTarget;
    void (Listener::*noMethod)(const void*, const Args&) = nullptr;
    Handler::Function noFunction = nullptr;
    ObjectListener object(&log);
    void (ObjectListener::*noObjectMethod)(const void*, const Args&) = nullptr;

    auto paramOf = [](auto make) -> std::string {
        try {
            make();
        } catch (const ArgumentMissingError& e) {
            return e.ParamName();
        }
        return "<nothing thrown>";
    };
    EXPECT_EQ(paramOf([&] { Handler h(noTarget, &Listener::OnEvent); }), "target");
    EXPECT_EQ(paramOf([&] { Handler h(target, noMethod); }), "callback");
    EXPECT_EQ(paramOf([&] { Handler h(noFunction); }), "callback");
    EXPECT_EQ(paramOf([&] { Handler h(object, noObjectMethod); }), "callback");
}

} // namespace
} // namespace Tessivar::Utils
