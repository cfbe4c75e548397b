#pragma once

#include <chrono>

#include "app/renderer_choice.h"

class QCoreApplication;
class QString;
class QGuiApplication;
class QLocale;
class QQmlApplicationEngine;

namespace ostrel {

namespace network {
class NetworkService;
}

// The longest the window waits for the network service's first reading. Past
// it the window shows; the reading goes on and is published when it ends.
inline constexpr std::chrono::seconds kStartupWaitLimit{4};

// The steps of process start, shared by the app's main and by the tools that
// start the app the same way (screenshots, start-up benchmark).

// Application name, organisation, version and desktop file name.
void setApplicationIdentity();

// The app's id: its desktop entry's name and its icon's.
QString applicationId();

// Installs the app's translation for the first of `uiLocale`'s UI languages
// that has one (built into the app under :/Ostrel/i18n), else the English one
// (the source language; it holds the English plural forms). False when none
// could be installed.
bool installTranslation(QCoreApplication &app, const QLocale &uiLocale);

// Application identity, the translation for the user's language, the fixed
// en-US format of numbers and dates, Material style and embedded fonts.
void configureApplication(QGuiApplication &app);

// Chooses the renderer (see chooseRenderer; `optionValue` is the --renderer
// value, empty when not given) and sets it up for the windows to come.
// Before the first window only.
RendererChoice applyRendererChoice(const QString &optionValue);

// Runs NetworkService::initialize and waits for it, at most `limit`: the first
// connectivity reading and, when connected, the first measurement. The service
// reports its own failures and always completes, publishing its reading also
// when that is after the wait. True when the reading came within the limit;
// with `verbose`, says how the wait went.
bool awaitNetworkService(network::NetworkService &service, std::chrono::milliseconds limit, bool verbose = false);

// Loads the root window into the engine, whose services are attached already
// (Application::load does both); false when the root failed to load.
bool loadRoot(QQmlApplicationEngine &engine);

} // namespace ostrel
