#include "ProxyComAtraso.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

sockaddr_in Loopback(int porta)
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<uint16_t>(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return endereco;
}

void SemNagle(int soquete)
{
    const int um = 1;
    setsockopt(soquete, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

bool EnviarTudo(int soquete, const std::vector<char> &bytes)
{
    for (size_t feito = 0; feito < bytes.size();) {
        const ssize_t n = send(soquete, bytes.data() + feito, bytes.size() - feito, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        feito += size_t(n);
    }
    return true;
}

// One direction of a connection: a reader that stamps each chunk with the moment it may leave, and a
// writer that sends it then.
class Sentido {
public:
    Sentido(int de, int para, std::chrono::microseconds atraso, std::function<void()> aoLer)
        : m_de(de), m_para(para), m_atraso(atraso), m_aoLer(std::move(aoLer)), m_leitor([this] { ler(); }),
          m_escritor([this] { escrever(); })
    {
    }
    ~Sentido()
    {
        m_leitor.join();
        m_escritor.join();
    }

private:
    struct Pedaco {
        Relogio::time_point sai;
        std::vector<char> bytes;
    };

    void ler()
    {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = recv(m_de, buffer.data(), buffer.size(), 0);
            if (n > 0)
                m_aoLer();
            std::lock_guard trava(m_mutex);
            if (n <= 0) {
                m_fim = true;
                m_mudou.notify_all();
                return;
            }
            m_fila.push_back(
                {Relogio::now() + m_atraso, std::vector<char>(buffer.begin(), buffer.begin() + n)});
            m_mudou.notify_all();
        }
    }

    void escrever()
    {
        std::unique_lock trava(m_mutex);
        for (;;) {
            m_mudou.wait(trava, [this] { return m_fim || !m_fila.empty(); });
            if (m_fila.empty()) {
                shutdown(m_para, SHUT_WR);
                return;
            }
            const Relogio::time_point sai = m_fila.front().sai;
            m_mudou.wait_until(trava, sai, [] { return false; });
            Pedaco pedaco = std::move(m_fila.front());
            m_fila.pop_front();
            trava.unlock();
            const bool enviado = EnviarTudo(m_para, pedaco.bytes);
            trava.lock();
            if (!enviado) {
                shutdown(m_de, SHUT_RDWR);
                m_fila.clear();
            }
        }
    }

    const int m_de;
    const int m_para;
    const std::chrono::microseconds m_atraso;
    const std::function<void()> m_aoLer;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    std::deque<Pedaco> m_fila;
    bool m_fim = false;
    std::thread m_leitor;
    std::thread m_escritor;
};

} // namespace

// A socket closed when its owner goes (after the threads that use it are done).
struct Soquete {
    int fd;
    ~Soquete() { close(fd); }
};

struct ProxyComAtraso::Ligacao {
    Ligacao(int cliente, int servidor, std::chrono::microseconds atraso, std::atomic<long long> &idasEVoltas)
        : cliente{cliente}, servidor{servidor},
          pedido(cliente, servidor, atraso, [this] { clienteFalou = true; }),
          resposta(servidor, cliente, atraso, [this, &idasEVoltas] {
              if (clienteFalou.exchange(false))
                  ++idasEVoltas;
          })
    {
    }
    ~Ligacao() { fechar(); }
    void fechar()
    {
        shutdown(cliente.fd, SHUT_RDWR);
        shutdown(servidor.fd, SHUT_RDWR);
    }

    const Soquete cliente;
    const Soquete servidor;
    std::atomic<bool> clienteFalou{false};
    Sentido pedido;
    Sentido resposta;
};

ProxyComAtraso::ProxyComAtraso(int portaDoServidor, std::chrono::microseconds atrasoPorSentido)
    : m_portaDoServidor(portaDoServidor), m_atraso(atrasoPorSentido)
{
}

ProxyComAtraso::~ProxyComAtraso()
{
    m_parar = true;
    if (m_aceitacao.joinable())
        m_aceitacao.join();
    {
        std::lock_guard trava(m_mutex);
        for (const auto &ligacao : m_ligacoes)
            ligacao->fechar();
    }
    m_ligacoes.clear(); // joins each direction's threads, then closes the sockets
    if (m_escuta >= 0)
        close(m_escuta);
}

bool ProxyComAtraso::iniciar()
{
    m_escuta = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco = Loopback(0);
    socklen_t tamanho = sizeof endereco;
    if (m_escuta < 0 || bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 ||
        listen(m_escuta, 8) != 0 ||
        getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_porta = ntohs(endereco.sin_port);
    m_aceitacao = std::thread([this] { aceitar(); });
    return true;
}

void ProxyComAtraso::aceitar()
{
    while (!m_parar) {
        pollfd espera{m_escuta, POLLIN, 0};
        if (poll(&espera, 1, 100) <= 0)
            continue;
        const int cliente = accept(m_escuta, nullptr, nullptr);
        if (cliente < 0)
            continue;
        const int servidor = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in destino = Loopback(m_portaDoServidor);
        if (servidor < 0 ||
            connect(servidor, reinterpret_cast<const sockaddr *>(&destino), sizeof destino) != 0) {
            close(cliente);
            if (servidor >= 0)
                close(servidor);
            continue;
        }
        SemNagle(cliente);
        SemNagle(servidor);
        std::lock_guard trava(m_mutex);
        m_ligacoes.push_back(std::make_unique<Ligacao>(cliente, servidor, m_atraso, m_idasEVoltas));
    }
}
