#pragma once
// The platform and engine services the game state runs on, filled once at wiring (app/)
// and handed to each controller when it is created. Nothing here is owned.

namespace plat {
class Preferences;
class Files;
class Settings;
class Device;
class HttpClient;
class RemoteConfig;
class Analytics;
class Clock;
class Notifications;
class AdMediation;
class AdQuality;
class Attribution;
class Consent;
class Haptics;
class HelpDesk;
class Store;
class ReceiptValidator;
class SubscriptionService;
class Share;
class Gallery;
}  // namespace plat

namespace eng {
class Random;
class SceneManager;
class Audio;
class ScreenPicture;
}  // namespace eng

namespace glim {

struct Services {
    plat::Preferences* preferences = nullptr;
    plat::Files* files = nullptr;
    plat::Settings* settings = nullptr;
    plat::Device* device = nullptr;
    plat::HttpClient* http = nullptr;
    plat::RemoteConfig* remoteConfig = nullptr;
    plat::Analytics* analytics = nullptr;
    plat::Clock* clock = nullptr;
    plat::Notifications* notifications = nullptr;
    plat::HelpDesk* helpDesk = nullptr;
    eng::Random* random = nullptr;
    eng::SceneManager* scenes = nullptr;
    // The game services' own platform: adverts, ad quality, attribution, consent, haptics, sound.
    plat::AdMediation* ads = nullptr;
    plat::AdQuality* adQuality = nullptr;
    plat::Attribution* attribution = nullptr;
    plat::Consent* consent = nullptr;
    plat::Haptics* haptics = nullptr;
    eng::Audio* audio = nullptr;
    // The store, its receipt validator and the subscription-management service.
    plat::Store* store = nullptr;
    plat::ReceiptValidator* receiptValidator = nullptr;
    plat::SubscriptionService* subscriptions = nullptr;
    // The share sheet, the photo gallery and the picture of the screen they are given.
    plat::Share* share = nullptr;
    plat::Gallery* gallery = nullptr;
    eng::ScreenPicture* screenPicture = nullptr;
};

}  // namespace glim
