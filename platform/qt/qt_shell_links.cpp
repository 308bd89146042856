// SPDX-License-Identifier: MIT
#include "platform/qt/qt_shell_links.h"

#include <QDesktopServices>
#include <QUrl>

namespace sigil::platform {

void QtShellLinks::Open(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  // Only complete web and mail addresses: never a local program or file.
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return;
  (void)QDesktopServices::openUrl(url);
}

}  // namespace sigil::platform
