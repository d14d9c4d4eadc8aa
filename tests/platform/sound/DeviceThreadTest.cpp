// The device's thread gives up on a call that does not return, and wakes on a
// stop request. The calls here block on a latch that the test opens itself;
// the deadlines are short, and nothing measures how long anything took.
#include "platform/sound/DeviceThread.h"

#include "platform/sound/StopRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::DeviceThread;
using Outcome = platform::DeviceThread::Outcome;

DeviceThread::TimePoint In(std::chrono::milliseconds ms) {
    return std::chrono::steady_clock::now() + ms;
}

// A call that blocks until the test lets it go.
class Latch {
public:
    void Wait() { m_open.get_future().wait(); }
    void Open() { m_open.set_value(); }

private:
    std::promise<void> m_open;
};

class DeviceThreadTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ClearStopRequest(); }
    void TearDown() override { platform::ClearStopRequest(); }
};

TEST_F(DeviceThreadTest, RunsTheCallOnAThreadOfItsOwnAndRaisesWhatItRaises) {
    DeviceThread device;
    std::thread::id ranOn;
    EXPECT_EQ(device.Run([&] { ranOn = std::this_thread::get_id(); }, In(10s)), Outcome::Done);
    EXPECT_NE(ranOn, std::this_thread::get_id());

    EXPECT_THROW(device.Run([] { throw std::runtime_error("device failed"); }, In(10s)),
                 std::runtime_error);
    // The thread goes on with the next call.
    int calls = 0;
    EXPECT_EQ(device.Run([&] { ++calls; }, In(10s)), Outcome::Done);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(device.Abandoned());
}

TEST_F(DeviceThreadTest, GivesUpOnACallThatDoesNotReturnAndTheCallEndsOnItsThread) {
    auto latch = std::make_shared<Latch>();
    std::promise<std::thread::id> released;
    auto holder = std::shared_ptr<int>(new int(0), [&](int* p) {
        delete p;
        released.set_value(std::this_thread::get_id());
    });
    {
        DeviceThread device;
        EXPECT_EQ(device.Run([latch, holder] { latch->Wait(); }, In(50ms)), Outcome::TimedOut);
        EXPECT_TRUE(device.Abandoned());
        // An abandoned thread runs nothing more.
        bool ran = false;
        EXPECT_EQ(device.Run([&] { ran = true; }, In(10s)), Outcome::TimedOut);
        EXPECT_FALSE(ran);
    } // the thread outlives its owner while its call runs
    holder.reset();
    auto releasedOn = released.get_future();
    EXPECT_EQ(releasedOn.wait_for(0s), std::future_status::timeout) << "released too early";
    latch->Open();
    ASSERT_EQ(releasedOn.wait_for(10s), std::future_status::ready);
    EXPECT_NE(releasedOn.get(), std::this_thread::get_id());
}

TEST_F(DeviceThreadTest, AStopRequestEndsTheWaitUnlessTheCallIsToBeWaitedFor) {
    auto latch = std::make_shared<Latch>();
    DeviceThread device;
    std::thread stopper([] {
        std::this_thread::sleep_for(20ms);
        platform::RequestStop();
    });
    EXPECT_EQ(device.Run([latch] { latch->Wait(); }, In(60s)), Outcome::Stopped);
    stopper.join();
    EXPECT_TRUE(device.Abandoned());
    latch->Open();

    // A request that stands already: the call is not even begun.
    DeviceThread next;
    bool ran = false;
    EXPECT_EQ(next.Run([&] { ran = true; }, In(10s)), Outcome::Stopped);
    EXPECT_FALSE(ran);

    // A call that releases the stream is waited for all the same.
    DeviceThread closing;
    std::atomic<bool> closed{false};
    EXPECT_EQ(closing.Run(
                  [&] {
                      std::this_thread::sleep_for(20ms);
                      closed = true;
                  },
                  In(10s), false),
              Outcome::Done);
    EXPECT_TRUE(closed);
}

TEST_F(DeviceThreadTest, TheIdleCallRunsOnceWhenNoCallCameAndNotWhenCancelled) {
    DeviceThread device;
    std::promise<std::thread::id> idled;
    std::atomic<int> idleCalls{0};
    device.SetIdleCall(
        [&] {
            if (++idleCalls == 1) idled.set_value(std::this_thread::get_id());
        },
        10ms);
    auto idledOn = idled.get_future();
    ASSERT_EQ(idledOn.wait_for(10s), std::future_status::ready);
    EXPECT_NE(idledOn.get(), std::this_thread::get_id());
    // Once: a call in between is needed for the next one.
    EXPECT_EQ(device.Run([] {}, In(10s)), Outcome::Done);
    EXPECT_EQ(idleCalls, 1);

    std::atomic<bool> cancelledRan{false};
    device.SetIdleCall([&] { cancelledRan = true; }, 1h);
    device.SetIdleCall(nullptr, {});
    EXPECT_EQ(device.Run([] {}, In(10s)), Outcome::Done);
    EXPECT_FALSE(cancelledRan);
}

TEST_F(DeviceThreadTest, SleepUnlessStoppedWakesOnTheRequest) {
    EXPECT_TRUE(platform::SleepUnlessStopped(0));
    EXPECT_TRUE(platform::SleepUnlessStopped(1));
    std::thread stopper([] {
        std::this_thread::sleep_for(20ms);
        platform::RequestStop();
    });
    EXPECT_FALSE(platform::SleepUnlessStopped(60'000));
    stopper.join();
    EXPECT_TRUE(platform::StopRequested());
    EXPECT_FALSE(platform::SleepUnlessStopped(60'000)); // it stands until cleared
    platform::ClearStopRequest();
    EXPECT_FALSE(platform::StopRequested());
    EXPECT_TRUE(platform::SleepUnlessStopped(1));
}

} // namespace
