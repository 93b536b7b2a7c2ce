// Device facilities: language names from the locale, safe area, and
// opening links without a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/device.h"

namespace engine {
namespace {

// Checks what the device layer tells a game about its surroundings and how it hands links to the
// desktop. Language comes from environment variables unless configured, and safe area and density
// come from the configuration. The link tests put a small recording script first on PATH, so
// opening a link really starts a process, and the file it writes shows what it received. These
// tests change process-wide state, namely the environment and the current folder, and put PATH and
// the folder back afterwards.
TEST(Language, LocaleNamesMapToEnglishWords) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // Either separator works, and the encoding or @ suffix does not matter. For Chinese the script
  // outranks the region, so zh-Hant-CN is traditional, while a bare zh counts as simplified.
  const Case cases[] = {
      {"en_US.UTF-8", "English"},     {"ru_RU.UTF-8", "Russian"},        {"de", "German"},
      {"pt-BR", "Portuguese"},        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"}, {"zh-Hant-CN", "ChineseTraditional"}, {"zh", "ChineseSimplified"},
      {"ar_EG@latin", "Arabic"},      {"hi_IN", "Hindi"},                {"ms_MY", "Malay"},
      {"C", "Unknown"},               {"POSIX", "Unknown"},              {"xx_YY", "Unknown"},
      {"", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.name) << c.locale;
}

TEST(Language, ComesFromTheFirstSetVariableUnlessConfigured) {
  // Set but empty counts as not set, so the lookup moves on to LC_MESSAGES and then to LANG.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
  setenv("LANG", "fr_FR.UTF-8", 1);
  Device d;
  EXPECT_EQ(d.languageName(), "Turkish");
  unsetenv("LC_MESSAGES");
  // The same Device gives a new answer, so the environment is read on each call and not just at
  // construction.
  EXPECT_EQ(d.languageName(), "French");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(d.languageName(), "Japanese");
  DeviceConfig c;
  c.language = "Korean";
  d.setConfig(c);
  EXPECT_EQ(d.languageName(), "Korean");
  unsetenv("LC_ALL");
  unsetenv("LANG");
}

TEST(Device, SafeAreaAndDensity) {
  DeviceConfig c;
  c.kind = "mobile";
  c.safeInsetLeft = 40;
  c.safeInsetBottom = 20;
  c.dpi = 320;
  Device d(c);
  EXPECT_TRUE(d.isMobile());
  // The origin is at the top left: the left inset shifts x and narrows the width to 960, while the
  // bottom inset shortens the height to 480 and leaves y at 0.
  EXPECT_EQ(d.safeArea({1000, 500}), (PixelRect{40, 0, 960, 480}));
  // Against the usual 160 dpi baseline, 320 dpi is two pixels per unit, so 640 becomes 320.
  EXPECT_FLOAT_EQ(d.pixelsToDp(640), 320);
  EXPECT_FALSE(Device().isMobile());
  EXPECT_EQ(Device().safeArea({800, 600}), (PixelRect{0, 0, 800, 600}));
}

// A stand-in xdg-open on PATH that writes the arguments it was given.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/hl-link-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir_ = tmpl;
    out_ = dir_ + "/args";
    const std::string script = dir_ + "/xdg-open";
    // The script writes the argument count and then one argument per line. It fills a temporary
    // file and renames it, so a reader never finds the result half written.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > " << out_
                          << ".tmp && mv " << out_ << ".tmp " << out_ << "\n";
    chmod(script.c_str(), 0755);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Put in front of the old PATH, so this script is found before any installed xdg-open.
    setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string waitForArgs() {
    // The opener runs as a separate process, so its file is polled for up to 200 * 10 ms, or 2 s.
    for (int i = 0; i < 200; ++i) {
      std::ifstream f(out_);
      if (f) {
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(never ran)";
  }
  std::string dir_, out_, oldPath_;
};

TEST_F(LinkTest, UrlReachesTheBrowserAsOneArgumentWithNoShell) {
  // The space, semicolon and $(...) would all be interpreted by a shell. A count of 1 and
  // unchanged text show that none was.
  const std::string url = "https://example.org/a b;touch " + dir_ + "/owned$(id)";
  EXPECT_TRUE(Device().openLink(url));
  EXPECT_EQ(waitForArgs(), "1\n" + url + "\n");
  EXPECT_NE(access((dir_ + "/owned").c_str(), F_OK), 0);
}

TEST_F(LinkTest, OptionsAndEmptyLinksAreRefusedAndOpenersCanBeReplaced) {
  Device d;
  for (const char* url : {"", "--help", "file:///etc/passwd", "FILE:///etc/passwd", "javascript:alert(1)",
                          "smb://host/share", "/etc/passwd", "ftp://example.org", "http:/x", "https"})
    EXPECT_FALSE(d.openLink(url)) << url;
  std::vector<std::string> opened;
  d.setLinkOpener([&opened](std::string_view u) {
    opened.emplace_back(u);
    return true;
  });
  EXPECT_TRUE(d.openLink("https://example.org/store"));
  // The scheme is matched without regard to case, but the link is handed on exactly as written.
  EXPECT_TRUE(d.openLink("HTTP://example.org/"));
  EXPECT_TRUE(d.openLink("mailto:team@example.org"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/store", "HTTP://example.org/",
                                               "mailto:team@example.org"}));
  EXPECT_NE(access(out_.c_str(), F_OK), 0);  // the system browser never ran
  EXPECT_FALSE(spawnDetached("hl-no-such-program", {}));
}

// An empty PATH entry (or a relative one) would search the current folder.
TEST_F(LinkTest, OnlyAbsolutePathFoldersAreSearched) {
  const std::string here = std::filesystem::current_path().string();
  // Makes the folder holding the script current, so that the empty and "." entries would find it
  // if they were searched.
  std::filesystem::current_path(dir_);
  setenv("PATH", ":.:bin", 1);
  EXPECT_FALSE(spawnDetached("xdg-open", {"https://example.org"}));
  // Moves back out before TearDown deletes the folder.
  std::filesystem::current_path(here);
  EXPECT_NE(access(out_.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace engine
