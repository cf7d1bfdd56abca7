// A candidate that connects to 127.0.0.1 on the port of its second argument.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<unsigned short>(std::atoi(argv[2])));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool relie =
        connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    return relie ? 0 : 5;
}
