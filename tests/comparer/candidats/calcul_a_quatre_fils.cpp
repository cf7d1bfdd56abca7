// A candidate that computes forever on four threads: its CPU time reaches
// the CPU time limit before the wall clock reaches the time limit.
#include <thread>
#include <vector>

int main() {
    std::vector<std::thread> fils;
    fils.reserve(4);
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([] {
            volatile unsigned long n = 0;
            for (;;) n = n + 1;
        });
    for (std::thread& f : fils) f.join();
}
