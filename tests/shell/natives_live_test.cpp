// The live natives as scripts call them: "setGraph", "SetGraphPos", "refresh".
#include <gtest/gtest.h>

#include "livedata/pty_peer.h"
#include "support/app_fixture.h"

namespace {

class LiveNativesTest : public AppFixture {};

TEST_F(LiveNativesTest, SetGraphSetsOneInputOrCommitsARow) {
  writeFile("settings.ini", "[Input0]\nMaxVal=1\n[Input1]\nMaxVal=1\n[Input2]\nMaxVal=1\n"
                            "[Input3]\nMaxVal=1\n[Graph0]\nGraphWidth=100\nGraphHeight=50\n");
  startWith("setGraph(2, 14.7); setGraph(1); setGraph(-1, 5); setGraph(3, 2.5);\n"
            "setGraph(10, 99); setGraph(12);\n"
            "num pos = SetGraphPos(7.9);\n");
  const GraphOverlay& o = app->overlay;
  EXPECT_EQ(o.inputs[2].value, 14.7f);
  EXPECT_EQ(o.inputs[1].value, 0.0f);
  EXPECT_EQ(o.inputs[3].value, 2.5f);
  EXPECT_EQ(o.rowCount, 2);
  EXPECT_EQ(o.scrollOffset, 7);
  EXPECT_EQ(variable("pos"), 7);
  EXPECT_EQ(panelSample(o.panels[0], 2, 0), 14);
  EXPECT_EQ(file("datalog.csv").substr(file("datalog.csv").find("\r\n") + 2),
            "0, 0, 14.7, 2.5, 0, 0, 0, 0, 0, 0\r\n0, 0, 14.7, 2.5, 0, 0, 0, 0, 0, 0\r\n");
}

TEST_F(LiveNativesTest, RefreshThreeRepaintsThePanelsOtherModesTheWindow) {
  startWith("num panels() { refresh(3); }\nnum plain() { refresh(0); }\nnum erased() { refresh(2); }\n");
  call("panels");
  EXPECT_EQ(window.pageAreaRepaints, 1);
  EXPECT_EQ(window.mainRepaints, 0);
  call("plain");
  EXPECT_EQ(window.mainRepaints, 1);
  EXPECT_FALSE(window.lastMainErase);
  call("erased");
  EXPECT_EQ(window.mainRepaints, 2);
  EXPECT_TRUE(window.lastMainErase);
  EXPECT_EQ(window.pageAreaRepaints, 1);
}

TEST_F(LiveNativesTest, SerialNativesSendLowBytesAndReadOnlyTheReplyToTheirRequest) {
  PtyPeer peer("COM2");
  peer.answerWith([](std::uint8_t code) { return code == 27 ? 0x5A : -1; });
  // A byte on the line before the script asks is a late reply to nothing of this exchange.
  peer.send({0xA5});
  ASSERT_TRUE(peer.readable(1, 5000));
  startWith("SelectCom(2);\nserialWrite(300); serialWrite(\"abc\"); serialWrite(2.9);\n"
            "num reply = 0;\nnum none = 1;\n"
            "num ask() { serialWrite(27); reply = serialRead(); none = serialRead(); }\n");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(peer.received(3, 5000), (std::vector<std::uint8_t>{0x2C, 0x00, 0x02}));
  // A loaded machine may make the reply miss its 15 ms: it then reads as 0; ask again.
  for (int i = 0; i < 20 && variable("reply") != 0x5A; ++i) call("ask");
  EXPECT_EQ(variable("reply"), 0x5A);
  EXPECT_EQ(variable("none"), 0);  // nothing more came: a read alone finds nothing
  EXPECT_EQ(app->live.portSelected, 1);
}

}  // namespace
