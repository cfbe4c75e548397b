#pragma once

class QGuiApplication;
class QQmlApplicationEngine;

namespace ostrel {

// The steps of process start, shared by the app's main and by the tools that
// start the app the same way (screenshots, start-up benchmark).

// Application identity, locale (en-US only), Material style and embedded fonts.
void configureApplication(QGuiApplication &app);

// Runs NetworkService::initialize and waits for it: the first connectivity
// reading and, when connected, the first measurement. The service reports its
// own failures and always completes.
void awaitNetworkService();

// Loads the root window into the engine; false when the root failed to load.
bool loadRoot(QQmlApplicationEngine &engine);

} // namespace ostrel
