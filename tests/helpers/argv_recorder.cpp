// Stands in for a terminal, an interpreter, chmod or sudo: records how it
// was started into $KORVEL_RECORD_DIR/<name it was called by>, as pairs of
// NUL-terminated key and value: cwd, every arg (argv[0] first), every open
// fd, the ignored and blocked signal masks, and $KORVEL_PROBE.
// $KORVEL_RECORD_DELAY_MS delays the record, $KORVEL_RECORD_EXIT sets the
// exit status.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

static void pair(std::string &out, const char *key, const std::string &value)
{
    out += key;
    out += '\0';
    out += value;
    out += '\0';
}

static std::string statusField(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return {};
    char line[512];
    std::string value;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            value = line + n + 1;
            while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
                value.pop_back();
            while (!value.empty() && (value.front() == '\t' || value.front() == ' '))
                value.erase(0, 1);
        }
    std::fclose(f);
    return value;
}

int main(int argc, char **argv)
{
    if (const char *delay = std::getenv("KORVEL_RECORD_DELAY_MS"))
        usleep(useconds_t(std::atoi(delay)) * 1000);
    std::string out;
    char cwd[4096];
    pair(out, "cwd", getcwd(cwd, sizeof cwd) ? cwd : "?");
    for (int i = 0; i < argc; ++i)
        pair(out, "arg", argv[i]);
    if (DIR *d = opendir("/proc/self/fd")) {
        const int own = dirfd(d);
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.' && std::atoi(e->d_name) != own)
                pair(out, "fd", e->d_name);
        closedir(d);
    }
    pair(out, "sigign", statusField("SigIgn"));
    pair(out, "sigblk", statusField("SigBlk"));
    const char *probe = std::getenv("KORVEL_PROBE");
    pair(out, "probe", probe ? probe : "");

    const char *dir = std::getenv("KORVEL_RECORD_DIR");
    if (dir) {
        const char *slash = std::strrchr(argv[0], '/');
        const std::string name = std::string(dir) + "/" + (slash ? slash + 1 : argv[0]);
        const std::string temp = name + ".part";
        if (FILE *f = std::fopen(temp.c_str(), "wb")) {
            std::fwrite(out.data(), 1, out.size(), f);
            std::fclose(f);
            std::rename(temp.c_str(), name.c_str());
        }
    }
    const char *status = std::getenv("KORVEL_RECORD_EXIT");
    return status ? std::atoi(status) : 0;
}
