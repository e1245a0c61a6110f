// Drives a WebBrowser in tests: shows it offscreen at a fixed size, runs the
// page's own script and waits for its answer, and clicks elements with the
// mouse like a user.
#pragma once

#include "platform/browser/web_browser.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace testing_browser {

// Shows `browser` at 800 by 600 pixels.
void showForTest(platform::browser::WebBrowser& browser);
// Navigates and waits for the load; false when it did not finish in time.
bool navigateAndWait(platform::browser::WebBrowser& browser, const QString& address);
// The value of the expression `script` in the page.
QVariant evaluate(platform::browser::WebBrowser& browser, const QString& script);
// Clicks the middle of the first element that matches the CSS `selector`;
// false when there is none.
bool clickElement(platform::browser::WebBrowser& browser, const QString& selector);
// Runs the event loop for `ms` milliseconds.
void settle(int ms = 300);
// Runs the event loop until `done` holds (true) or `ms` milliseconds pass (false).
bool waitUntil(const std::function<bool()>& done, int ms = 30000);

} // namespace testing_browser
