// Linked into every test program: before anything runs, the test gets a home
// folder of its own, so that no test reads a setting, cache or file the
// developer's machine or an earlier run left, and none writes into the real
// home. The folder is removed when the program ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace {

class EigenesHeim {
public:
    EigenesHeim()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string vorlage = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestro-heim-XXXXXX";
        if (!mkdtemp(vorlage.data()))
            return;
        m_ordner = vorlage;
        setenv("HOME", m_ordner.c_str(), 1);
        const std::pair<const char *, const char *> orte[] = {{"XDG_CONFIG_HOME", "/.config"},
                                                              {"XDG_CACHE_HOME", "/.cache"},
                                                              {"XDG_DATA_HOME", "/.local/share"},
                                                              {"XDG_STATE_HOME", "/.local/state"}};
        for (const auto &[name, unterordner] : orte) {
            const std::string pfad = m_ordner + unterordner;
            std::error_code fehler;
            std::filesystem::create_directories(pfad, fehler);
            setenv(name, pfad.c_str(), 1);
        }
    }
    ~EigenesHeim()
    {
        std::error_code fehler;
        if (!m_ordner.empty())
            std::filesystem::remove_all(m_ordner, fehler);
    }

private:
    std::string m_ordner;
};

const EigenesHeim heim;

} // namespace
