// The unit tests' main: every test starts from a clean window system, whatever the test
// before it left behind (a window, a timer, a key held, the focus elsewhere).
#include "user/Host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class ResetAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { user::ResetWindowSystem(); }
};

}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return RUN_ALL_TESTS();
}
