/*
 * Shows promoted apps as list entries that open their store page, first from built-in entries,
 * later from the descriptor the base class caches. The base start calls beforeStartUp first; its
 * screen update then calls beginFill, iconPassed for each app and finishFill. The cleared_ flag
 * carries the switch from old entries to new through that pass.
 */
#include "promo/MoreAppsHandler.hpp"

#include "engine/ui/built_in_entries.hpp"
#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace {
constexpr float kBuiltInListLifetime = 0.1f; // game seconds the built-in list stays after use
}

const PromoHandler::Names& MoreAppsHandler::names() const {
    static const Names names{"MoreAppsPage: ", "Orvane_MoreApps.json", "MoreAppIcon_"};
    return names;
}

eng::Routine MoreAppsHandler::updateMoreAppsPage(std::string responseJson, CompletionRef done) {
    return applyDownloadedDescriptor(std::move(responseJson), std::move(done));
}

void MoreAppsHandler::beforeStartUp() {
    if (_moreAppsBtn) _moreAppsBtn->gameObject().setActive(false);
    loadStaticItems();
}

void MoreAppsHandler::loadStaticItems() {
    const auto* builtIn = gameObject().getComponent<eng::BuiltInEntries>();
    if (!builtIn) return;
    for (const auto& entry : builtIn->forThisPlatform())
        if (entry.id != ownStoreIdentifier()) addItem(ItemContainer{entry.sprite, entry.name, getBtnAction(entry.id)});
    // At start-up the button is hidden by now; it comes back here if the list got an entry.
    showButtonWhileFilled();
    startRoutine(removeBuiltInEntries());
}

eng::Routine MoreAppsHandler::removeBuiltInEntries() {
    co_await eng::WaitForSeconds{kBuiltInListLifetime};
    // Looked up again after the wait, since the component may be gone by then.
    if (auto* builtIn = gameObject().getComponent<eng::BuiltInEntries>()) engine().destroy(*builtIn);
}

void MoreAppsHandler::iconPassed(int index, const AppItem& app, bool ready) {
    if (!ready) return; // an app without its icon gets no entry
    auto* view = list();
    // The old entries go only when the first icon is ready, so an update in which no icon arrives
    // leaves the list as it was. This app's own icon counts too: if it is the only one ready, the
    // list ends empty and finishFill hides the button.
    if (!cleared_ && view) view->clear();
    cleared_ = true;
    if (app.Id != ownStoreIdentifier()) addItem(ItemContainer{pictureFromIconFile(index), app.AppTitle, getBtnAction(app.Id)});
}

void MoreAppsHandler::finishFill(const CrossPromoDescriptor&) {
    showButtonWhileFilled();
}

void MoreAppsHandler::addItem(ItemContainer item) {
    if (auto* view = list()) view->addEntry({std::move(item.sprite), std::move(item.appName), std::move(item.btnAction)});
}

void MoreAppsHandler::showButtonWhileFilled() {
    const auto* view = list();
    if (_moreAppsBtn) _moreAppsBtn->gameObject().setActive(view && view->count() > 0);
}

eng::ListView* MoreAppsHandler::list() const {
    auto* view = gameObject().getComponent<eng::ListView>();
    if (!view) reportMissing("ListView");
    return view;
}

void MoreAppsHandler::reflect(eng::TypeRegistry& types) {
    using T = MoreAppsHandler;
    auto type = types.add<T>("MoreAppsHandler");
    describeHandler<T>(type).field("_moreAppsBtn", &T::_moreAppsBtn).op("loadStaticItems", &T::loadStaticItems);
}
