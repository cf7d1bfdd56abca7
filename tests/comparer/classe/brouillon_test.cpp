// The scratch folder of the compiled programs: comparer's alone, and
// removed by the next comparer when a killed one left it.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// A second thread walks the temporary folder over and over while comparer runs in this one, and
// notes each entry whose mode or owner is wrong.
TEST_P(ClasseBrouillon, PersonneDAutreNePeutYEcrire) {
    // substr(2) drops the dashes: "--isolement" works in "brouillon-isolement", apart from the
    // other mode.
    const std::string classe = ICI + "/brouillon-" + std::string(GetParam()).substr(2);
    const std::string tmp = classe + "-tmp";
    fs::create_directories(classe + "/c");
    fs::create_directories(tmp);
    // Each run sleeps 20 ms, which leaves the watcher time to see the scratch folder.
    ecrire(classe + "/c/digitloop.c",
           "#include <stdio.h>\n#include <unistd.h>\n"
           "int main(void) { usleep(20000); puts(\"?\"); return 0; }\n");
    ecrire(classe + "/c/runexpand.cpp", "int main() { return 0; }\n");
    std::atomic<bool> fini{false};
    std::vector<std::string> ouverts;
    std::size_t vus = 0;
    std::thread guet([&] {
        while (!fini) {
            // Entries may vanish during the walk. With an error code the pass just ends and the
            // next one starts over; an exception escaping the thread would terminate the test
            // program.
            std::error_code e;
            for (auto i = fs::recursive_directory_iterator(tmp, e);
                 !e && i != fs::recursive_directory_iterator(); i.increment(e)) {
                struct stat s {};
                if (lstat(i->path().c_str(), &s) != 0) continue;
                ++vus;
                // A folder must give nothing to group and others, a file only no write access:
                // 0700 and 0644 pass, a folder in 0755 is noted.
                const mode_t interdit = S_ISDIR(s.st_mode) ? 077 : 022;
                if ((s.st_mode & interdit) != 0 || (s.st_uid != geteuid()))
                    ouverts.push_back(i->path().string());
            }
        }
    });
    const char* avant = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned. avant is later only
    // compared with null, to tell an unset variable from an empty one.
    const std::string tmpAvant = avant != nullptr ? avant : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    const Issue r = comparer({"--classe", classe, GetParam(), "--essais", "10"});
    if (avant != nullptr) {
        setenv("TMPDIR", tmpAvant.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    // The watcher loops until this is set, so it comes before join. vus and ouverts have no lock:
    // they are read only after join.
    fini = true;
    guet.join();
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_GT(vus, 0U) << "the scratch folder was never seen";
    // The same path may be noted at several passes; it is reported once.
    std::sort(ouverts.begin(), ouverts.end());
    ouverts.erase(std::unique(ouverts.begin(), ouverts.end()), ouverts.end());
    EXPECT_EQ(ouverts, std::vector<std::string>{});
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseBrouillon,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// The scratch folder that a comparer killed by SIGKILL leaves is removed by
// the next comparer that makes one in the same place; one that a living
// comparer holds (its lock taken here) stays.
TEST(ClasseBrouillon, CeQuUnComparerTueALaisseEstRetire) {
    const std::string classe = ICI + "/tue";
    const std::string tmp = ICI + "/tue-tmp";
    fs::create_directories(classe + "/c");
    fs::create_directories(tmp);
    // The program sleeps for 30 seconds so that comparer is still busy, its scratch folder in
    // place, when it is killed.
    ecrire(classe + "/c/digitloop.c",
           "#include <unistd.h>\nint main(void) { sleep(30); return 0; }\n");
    lanceur::Demande d;
    d.commande = {"/usr/bin/env",
                  "TMPDIR=" + tmp,
                  programme("comparer"),
                  "--classe",
                  classe,
                  "--essais",
                  "0"};
    const Descendance descendance;
    const pid_t pid = lanceur::demarrer(d.commande, -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<fs::path> laisses;
    // Polls every 20 ms until something appears in the folder, for 20 seconds at most.
    while (laisses.empty() && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const auto& e : fs::directory_iterator(tmp)) laisses.push_back(e.path());
    }
    ASSERT_TRUE(Descendance::tuer(pid));
    ASSERT_EQ(laisses.size(), 1U);
    // One held by a comparer that still runs, as old.
    const fs::path tenu = fs::path(tmp) / "comparer-TENU00";
    fs::create_directories(tenu);
    // flock belongs to this open descriptor, so another open of the folder conflicts with it even
    // within this process. It must stay open until comparer returns.
    const int verrou = open(tenu.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(verrou, LOCK_EX), 0);
    // Replaced by a program that ends at once, or the second run would meet the 30-second sleep
    // too.
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    setenv("TMPDIR", tmp.c_str(), 1);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    unsetenv("TMPDIR");
    close(verrou);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::vector<fs::path> restes;
    for (const auto& e : fs::directory_iterator(tmp)) restes.push_back(e.path());
    // Only the locked folder may remain: the killed comparer's is gone, and so is the one the
    // second run made for itself.
    EXPECT_EQ(restes, std::vector<fs::path>{tenu});
    fs::remove_all(ICI);
}

}  // namespace
