// SPDX-License-Identifier: MIT
#include "platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace sigil::platform {
namespace {

// The clipboard of the offscreen platform, held by this process.
class QtClipboardTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "platform_tests";
      static char* argv[] = {name, nullptr};
      app_ = new QGuiApplication(argc, argv);
    }
  }
  void Offer(const QByteArray& utf8_bytes, const QString& text) {
    auto* data = new QMimeData;
    if (!utf8_bytes.isNull()) data->setData(QStringLiteral("text/plain;charset=utf-8"), utf8_bytes);
    if (!text.isNull()) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
  }

  static QGuiApplication* app_;
  QtClipboard clipboard_;
};

QGuiApplication* QtClipboardTest::app_ = nullptr;

// The owner's UTF-8 bytes are taken as they are, without their closing NUL,
// in preference to its text; its text alone is converted to UTF-8. Past the
// limit only the size comes back.
TEST_F(QtClipboardTest, TakesUtf8AsItCameAndTextConverted) {
  const struct {
    const char* what;
    QByteArray bytes;  // null: not offered
    QString text;      // null: not offered
    std::size_t max_bytes;
    std::string taken;
    std::uint64_t size;
  } cases[] = {
      {"bytes", QByteArray("seta name \"\xC3\xA9\"\0", 15), QStringLiteral("other"), 100,
       "seta name \"\xC3\xA9\"", 14},
      {"bytes past the limit", QByteArray("abcdef"), QStringLiteral("ab"), 5, "", 6},
      {"bytes at the limit", QByteArray("abcde"), QString(), 5, "abcde", 5},
      {"text", QByteArray(), QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80x"), 7,
       "\xC3\xA9\xF0\x9F\x98\x80x", 7},
      {"text past the limit", QByteArray(), QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80x"), 6, "",
       7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Offer(c.bytes, c.text);
    const ClipboardText got = clipboard_.Text(c.max_bytes);
    EXPECT_EQ(got.text, c.taken);
    EXPECT_EQ(got.size, c.size);
    EXPECT_EQ(got.bytes == nullptr, c.taken.empty());
  }
}

// The text stays valid after the clipboard changes: it is kept by `bytes`.
TEST_F(QtClipboardTest, TakenTextOutlivesTheClipboardsNextText) {
  Offer(QByteArray("first"), QString());
  const ClipboardText first = clipboard_.Text(100);
  Offer(QByteArray(), QStringLiteral("second"));
  const ClipboardText second = clipboard_.Text(100);
  EXPECT_EQ(first.text, "first");
  EXPECT_EQ(second.text, "second");
}

}  // namespace
}  // namespace sigil::platform
