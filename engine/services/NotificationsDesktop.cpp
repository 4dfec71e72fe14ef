// The desktop's notification service: libnotify, which speaks the freedesktop notification
// protocol over the session D-Bus.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/Notifications.h"

#ifdef RR_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace engine {
namespace {

// Without a session bus GLib would try to start one through X11; we only look for the bus a
// desktop session already has.
bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

#ifdef RR_HAVE_LIBNOTIFY
class LibnotifyDisplay : public NotificationDisplay {
public:
    ~LibnotifyDisplay() override {
        for (auto& [id, n] : open_) g_object_unref(n);
    }

    bool Available() override {
        if (!HasSessionBus()) return false;
        if (!notify_is_initted() && !notify_init("Rotten Road")) return false;
        char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocol = nullptr;
        const bool answered = notify_get_server_info(&name, &vendor, &version, &protocol);
        if (answered) Log::Info(std::string("Notifications: shown by ") + (name ? name : "?"));
        g_free(name);
        g_free(vendor);
        g_free(version);
        g_free(protocol);
        return answered;
    }

    bool Show(const LocalNotification& n) override {
        Close(n.id);
        NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        if (!note) return false;
        GError* error = nullptr;
        if (!notify_notification_show(note, &error)) {
            if (error) {
                Log::Warning(std::string("Notifications: ") + error->message);
                g_error_free(error);
            }
            g_object_unref(note);
            return false;
        }
        open_[n.id] = note;
        return true;
    }

    void Close(int id) override {
        auto it = open_.find(id);
        if (it == open_.end()) return;
        notify_notification_close(it->second, nullptr);
        g_object_unref(it->second);
        open_.erase(it);
    }

    void CloseAll() override {
        while (!open_.empty()) Close(open_.begin()->first);
    }

private:
    std::map<int, NotifyNotification*> open_;
};
#endif

class NoDisplay : public NotificationDisplay {
public:
    bool Available() override { return false; }
    bool Show(const LocalNotification&) override { return false; }
    void Close(int) override {}
    void CloseAll() override {}
};

}  // namespace

std::unique_ptr<NotificationDisplay> MakeDesktopNotificationDisplay() {
#ifdef RR_HAVE_LIBNOTIFY
    return std::make_unique<LibnotifyDisplay>();
#else
    return std::make_unique<NoDisplay>();
#endif
}

}  // namespace engine
