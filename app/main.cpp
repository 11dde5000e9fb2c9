#include <cstdio>

int main() {
    std::puts("feltline: no scene yet");
    return 0;
}
