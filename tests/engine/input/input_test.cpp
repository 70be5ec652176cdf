/*
 * Plays pointer events into the static Input state and checks what the mouse and touch queries
 * answer, frame by frame. BeginFrame ends the one-frame facts of the frame before: button edges,
 * movement and ended touches. Pointer calls after it show in the queries at once. TouchScript is a
 * second source of the same events: it parses timed lines of text and feeds those that are due
 * into Input. The rest covers input that must be refused or ignored, such as malformed scripts,
 * unsuitable files, surplus fingers and a negative finger.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/TouchScript.h"
#include "tests/support/TempDirectory.h"

using namespace engine;

namespace {
// Input is static, so it is reset on both sides: a finger still down at the end of one test would
// otherwise be the primary pointer of the next.
struct InputTest : testing::Test {
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};
}  // namespace

TEST_F(InputTest, PrimaryPointerEdgesLastOneFrame) {
  Input::BeginFrame();
  Input::PointerDown(0, {100, 200});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
  // ASSERT, not EXPECT, because GetTouch(0) below needs a touch to exist.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::BeginFrame();
  Input::PointerMove(0, {150, 200});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The movement since the previous position: 150 - 100 = 50 across, 200 - 200 = 0 down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{50, 0}));

  Input::BeginFrame();
  // No event has arrived in this frame, so BeginFrame alone must have turned Moved into
  // Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::PointerUp(0, {160, 210});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // An ended touch stays listed for the rest of its frame so that game code can see the lift; the
  // next BeginFrame removes it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerDoesNotTakeOverThePrimaryPointer) {
  Input::BeginFrame();
  Input::PointerDown(0, {10, 10});
  Input::PointerDown(1, {500, 500});
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
  Input::BeginFrame();
  // The second finger's lift must neither report a mouse release nor end the hold of finger 0.
  Input::PointerUp(1, {500, 500});
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, DownAndUpInOneFrameIsStillAClick) {
  Input::BeginFrame();
  Input::PointerDown(0, {1, 1});
  // Both edges have to be remembered apart from the held state. If they were worked out by
  // comparing held states between frames, this click would vanish, as the button is up at both
  // ends.
  Input::PointerUp(0, {1, 1});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchScriptFeedsEventsByTime) {
  // A line is time, x, y, phase and an optional finger. Blank lines and text after # are skipped,
  // which leaves three events from six lines.
  TouchScript script = TouchScript::Parse(
      "# a swipe\n"
      "0.5 100 100 down\n"
      "0.6 300 100 move   # right\n"
      "\n"
      "0.7 300 100 up 0\n");
  ASSERT_EQ(script.events().size(), 3u);
  Input::BeginFrame();
  script.Feed(0.49);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // An event is due when the time reaches it exactly: 0.49 gave nothing, 0.5 gives the press.
  script.Feed(0.5);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::BeginFrame();
  // One Feed delivers everything overdue in order, here both the move at 0.6 and the lift at 0.7.
  script.Feed(1.0);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{300, 100}));
  EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, TouchScriptErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"x 1 1 down", "t.txt:1: bad time 'x'"},
      {"0.1 1 1 down\n0.2 1 tap", "t.txt:2: expected: time x y"},
      {"0.1 1 1 press", "t.txt:1: unknown phase 'press'"},
      {"0.5 1 1 down\n0.4 1 1 up", "t.txt:2: times must not go backwards"},
      {"-1 1 1 down", "t.txt:1: time must not be negative"},
      {"0.1 1 1 down 0 extra", "t.txt:1: unexpected 'extra'"},
      {"nan 1 1 down", "t.txt:1: bad time 'nan'"},
      {"0.1 1 1 down\ninf 1 1 up", "t.txt:2: bad time 'inf'"},
      // Loose number reading took each of these for something else.
      {"0x10 1 1 down", "t.txt:1: bad time '0x10'"},
      {"0.1 1 1 down 99999999999", "t.txt:1: bad finger '99999999999': the largest finger is 2147483647"},
      {"0.1 1 1 down 99999999999999999999999", "t.txt:1: bad finger '99999999999999999999999'"},
      {"0.1 1 1 down -1", "t.txt:1: bad finger '-1': fingers are 0 or more"},
      {"0.1 1 1 down 0x2", "t.txt:1: bad finger '0x2'"},
      {"0.1 1 1 down 1.5", "t.txt:1: bad finger '1.5'"},
      {"0.1 1e39 1 down", "t.txt:1: bad position '1e39'"},
      {"0.1 2000000 1 down", "t.txt:1: position is more than 1000000 pixels"},
      {"0.1 1 1 down\n\n1e8 1 1 up", "t.txt:3: time must be at most 10000000 seconds"},
      // Binary bytes are shown escaped, never written raw into the message.
      {"\x01\xff\x1b[2J 1 1 down", "t.txt:1: bad time '\\x01\\xFF\\x1B[2J'"},
  };
  for (const Case& c : cases) {
    try {
      TouchScript::Parse(c.text, "t.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TouchScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Printable ASCII only. Where char is signed, bytes from 0x80 up are negative and fail the
      // first comparison; where it is unsigned they fail the second. A newline in a message fails
      // as well.
      for (char ch : std::string(e.what()))
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "raw byte " << static_cast<int>(ch) << " in: " << c.text;
    }
  }
}

TEST_F(InputTest, TouchScriptRefusesWhatIsNotARegularFileAndWhatIsTooLarge) {
  testsupport::TempDirectory dir;
  const std::string big = (dir.path() / "big.txt").string();
  std::ofstream(big).close();
  // One byte over the limit: 32 * 1048576 + 1 = 33554433, the number the message must show.
  // resize_file needs an existing file, hence the empty one made first.
  std::filesystem::resize_file(big, (32u << 20) + 1);  // sparse: costs no disk
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* message;
  };
  // /dev/zero never reaches an end, so the file's kind has to be checked before its content is
  // read.
  const Case cases[] = {
      {dir.path().string(), "is a directory, not a regular file"},
      {"/dev/zero", "is a character device, not a regular file"},
      {fifo, "is a FIFO, not a regular file"},  // opening it must not wait for a writer
      {big, "is 33554433 bytes; the largest read is 32 MiB"},
      {(dir.path() / "missing.txt").string(), "cannot read touch script"},
  };
  for (const Case& c : cases) {
    try {
      TouchScript::Load(c.path);
      ADD_FAILURE() << "accepted: " << c.path;
    } catch (const TouchScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << "names the file: " << e.what();
    }
  }
}

TEST_F(InputTest, FingersBeyondWhatAScreenTracksAreIgnoredUntilOneLifts) {
  Input::BeginFrame();
  for (int finger = 0; finger < 1000; ++finger) Input::PointerDown(finger, {1, 1});
  EXPECT_EQ(Input::touchCount(), static_cast<int>(Input::kMaxTouches));
  // Relies on kMaxTouches being at most 500, so that finger 500 was turned away, and on finger 3
  // having been accepted.
  Input::PointerMove(500, {9, 9});
  Input::PointerUp(500, {9, 9});
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "an ignored finger's lift is no click";
  Input::BeginFrame();
  Input::PointerUp(3, {1, 1});
  // The lifted touch remains listed as Ended until this call, so the new finger goes down a frame
  // later.
  Input::BeginFrame();
  Input::PointerDown(2000, {5, 5});
  ASSERT_EQ(Input::touchCount(), static_cast<int>(Input::kMaxTouches));
  EXPECT_EQ(Input::touches().back().fingerId, 2000) << "a lifted finger makes room for a new one";
  EXPECT_TRUE(Input::GetMouseButton(0)) << "finger 0 is still the primary pointer";
}

TEST_F(InputTest, TheNoFingerValueNeverMakesAClick) {
  Input::BeginFrame();
  // A negative id must not match whatever marks the absence of a primary pointer, or this pair
  // would read as a click.
  Input::PointerDown(-1, {1, 1});
  Input::PointerUp(-1, {1, 1});
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PointerMovingAfterItsUpInTheSameFrameLeavesNoTouchBehind) {
  // A mouse clicked and moved on within one frame: the motion after the release must not bring
  // the ended touch back to life.
  Input::BeginFrame();
  Input::PointerDown(0, {10, 10});
  Input::BeginFrame();
  Input::PointerUp(0, {10, 10});
  Input::PointerMove(0, {40, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), (Vector2{40, 10})) << "the pointer position still follows the mouse";
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}
