#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "platform/device/OpenUrl.h"
#include "support/LogCapture.h"

namespace {

using namespace rt::Device;
using Urls = std::vector<std::string>;

class OpenUrlTest : public test::DeviceFixture {};

TEST_F(OpenUrlTest, AddressesWithASchemeAreRecordedInOrder) {
  const Urls good = {"market://search?q=pub:Some Publisher", "https://example.org/policy.html",
                     "mailto:someone@example.org", "x-app+v1.2:open", "HTTPS://EXAMPLE.ORG"};
  for (const auto& url : good) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(OpenUrl(url));
  }
  EXPECT_EQ(RecordedUrls(), good);
}

TEST_F(OpenUrlTest, AddressesWithoutASchemeOrWithControlCharactersAreRefused) {
  int handled = 0;
  for (bool withHandler : {false, true}) {
    if (withHandler) SetUrlHandler([&](const std::string&) { return ++handled, true; });
    struct Row {
      std::string url;
      const char* why;
    };
    for (const Row& row : {
             Row{"", "does not start with a scheme"},
             Row{"example.org/policy", "does not start with a scheme"},
             Row{"-https://example.org", "does not start with a scheme"},  // would read as an option
             Row{"--help", "does not start with a scheme"},
             Row{"://example.org", "does not start with a scheme"},
             Row{"1http://example.org", "does not start with a scheme"},
             Row{"ht tp://example.org", "does not start with a scheme"},
             Row{"https://example.org\n--help", "contains a control character"},
             Row{std::string("https://example.org\0.evil", 25), "contains a control character"},
         }) {
      SCOPED_TRACE(row.url);
      EXPECT_FALSE(OpenUrl(row.url));
      EXPECT_TRUE(log.TakeError(row.why));
    }
  }
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(RecordedUrls().empty());
}

TEST_F(OpenUrlTest, InstalledHandlerReceivesTheAddressInsteadOfTheRecord) {
  Urls handled;
  bool accept = true;
  EXPECT_FALSE(SetUrlHandler([&](const std::string& url) {
    handled.push_back(url);
    return accept;
  }));
  EXPECT_TRUE(OpenUrl("https://example.org/a"));
  accept = false;
  EXPECT_FALSE(OpenUrl("https://example.org/b"));  // the handler could not hand it over
  EXPECT_EQ(handled, (Urls{"https://example.org/a", "https://example.org/b"}));
  EXPECT_TRUE(RecordedUrls().empty());

  EXPECT_TRUE(SetUrlHandler({}));  // gives back the installed one
  EXPECT_TRUE(OpenUrl("https://example.org/c"));
  EXPECT_EQ(RecordedUrls(), (Urls{"https://example.org/c"}));
}

TEST_F(OpenUrlTest, HandlerMayUninstallItselfWhileRunning) {
  std::string seen;
  SetUrlHandler([&seen](const std::string& url) {
    SetUrlHandler({});
    seen = url;  // captures still alive: the running handler is a copy
    return true;
  });
  EXPECT_TRUE(OpenUrl("https://example.org/once"));
  EXPECT_EQ(seen, "https://example.org/once");
  EXPECT_TRUE(OpenUrl("https://example.org/then-recorded"));
  EXPECT_EQ(RecordedUrls(), (Urls{"https://example.org/then-recorded"}));
}

TEST_F(OpenUrlTest, ResetForgetsHandlerAndRecord) {
  int handled = 0;
  OpenUrl("https://example.org/before");
  SetUrlHandler([&](const std::string&) { return ++handled, true; });
  rt::ProcessStatics::ResetAll();
  EXPECT_TRUE(RecordedUrls().empty());
  OpenUrl("https://example.org/after");
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(RecordedUrls(), (Urls{"https://example.org/after"}));
}

TEST(OpenUrl, TheDesktopOpensWebMailAndFileAddressesOnly) {
  test::LogCapture log;
  EXPECT_FALSE(rt::Device::SpawnXdgOpen("market://search?q=pub:Name"));
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "the desktop opens no \"market:\" addresses"));
  EXPECT_FALSE(rt::Device::SpawnXdgOpen("intent://x"));
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "\"intent:\""));
}

TEST(OpenUrl, AStoreAddressHasTheStoresWebPageAsItsWebForm) {
  const std::pair<const char*, const char*> rows[] = {
      {"market://search?q=pub:Hollowbrook", "https://play.google.com/store/search?q=pub:Hollowbrook"},
      {"market://details?id=app.illusions", "https://play.google.com/store/apps/details?id=app.illusions"},
  };
  for (const auto& [store, web] : rows) EXPECT_EQ(rt::Device::WebFormOf(store), web) << store;
  for (const char* none : {"https://example.org", "market://", "market://other?x=1", "mailto:a@b.c", ""})
    EXPECT_FALSE(rt::Device::WebFormOf(none)) << none;
}

}  // namespace
