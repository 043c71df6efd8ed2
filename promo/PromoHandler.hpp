#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/web_request.hpp"
#include "promo/CrossPromoDescriptor.hpp"

// What the three promotion components share: the descriptor downloaded from
// `configFileUrl` and cached with one icon per app in the data folder, the refresh once per
// run when a higher version is offered, and the icon pass of the screen update. Subclasses
// name their files and fill their own screen.
class PromoHandler : public eng::Component {
public:
    // Ends when the routine it is handed to ends, however it ends; a caller waits on it.
    struct Completion {
        bool finished = false;
        bool result = false;
    };
    using CompletionRef = std::shared_ptr<Completion>;

    bool logOn = false;
    std::string configFileUrl;
    std::optional<CrossPromoDescriptor> _currentDesc; // none until a descriptor is read

    void start() override;

    AppItem parseItem(const nlohmann::json& node) const;
    std::optional<CrossPromoDescriptor> parseResponse(const std::string& json);
    void loadConfig();
    void checkForUpdates();
    eng::Routine DownloadJsonDescriptor();
    // Makes sure every icon is cached, then fills the screen; forceReplace downloads all.
    eng::Routine updateUI(bool forceReplace, CompletionRef done = nullptr);
    // Downloads app `index`'s icon into its cache file; the result says whether it did.
    eng::Routine downloadImage(int index, CompletionRef done);
    std::function<void()> getBtnAction(std::string id);

    std::string descriptorPath() const; // full path of the descriptor cache file

protected:
    struct Names {
        std::string_view logPrefix;       // "SelfCrossPromo: "
        std::string_view descriptorFile;  // "Orvane_SelfCrossPromo.json"
        std::string_view iconFilePrefix;  // "SelfCrossPromo_"
    };
    virtual const Names& names() const = 0;
    virtual bool& updatesChecked() const = 0; // the class-level flag of the subclass
    // The update routine a downloaded descriptor goes to (its name differs per class).
    virtual eng::Routine updateRoutine(std::string responseJson, CompletionRef done) = 0;
    // Screen hooks of updateUI: before the icon pass, once per app after it (ready: the
    // icon file is in place), and at the end.
    virtual void beginFill() {}
    virtual void iconPassed(int /*index*/, const AppItem& /*app*/, bool /*ready*/) {}
    virtual void finishFill(const CrossPromoDescriptor& descriptor) = 0;
    virtual void beforeStartUp() {}

    // The body shared by updateMoreAppsPage and updateNativeAds.
    eng::Routine applyDownloadedDescriptor(std::string responseJson, CompletionRef done);

    void info(std::string_view text) const;
    void error(std::string_view text) const;
    eng::DataFolder dataFolder() const;
    std::string iconFile(int index) const;
    // The picture of app `index`'s icon cache file, or none (the reason logged).
    eng::SpriteRef pictureFromIconFile(int index) const;
    const std::string& ownStoreIdentifier() const;
    eng::WebLimits webLimits() const;
    // A wait that ends with the routine holding `done` (started with startRoutine).
    static eng::WaitUntil untilFinished(CompletionRef done);
};

// A member of a base class as a member of T, as the type registry takes them.
template <class T, class M, class Base> constexpr M T::*asMemberOf(M Base::*member) { return static_cast<M T::*>(member); }

// Gives each handler class `Self` its own class-level update flag.
template <class Self, class Base> class PromoHandlerClass : public Base {
public:
    static inline bool _updatesChecked = false; // set when the class starts its download, for the run

protected:
    bool& updatesChecked() const override { return _updatesChecked; }
};

// The fields and operations every handler shows to scenes and input scripts.
template <class T, class Builder> Builder& describeHandler(Builder& builder) {
    return builder.field("logOn", asMemberOf<T>(&PromoHandler::logOn))
        .field("configFileUrl", asMemberOf<T>(&PromoHandler::configFileUrl))
        .op("checkForUpdates", static_cast<void (T::*)()>(&T::checkForUpdates))
        .op("loadConfig", static_cast<void (T::*)()>(&T::loadConfig));
}
