#pragma once
// A TCP proxy on loopback in front of the private server, as an office network stands between a
// workstation and its server: every byte waits the chosen delay in each direction (1 ms each way is a
// 2 ms round trip) without limiting how many bytes are on their way, and the proxy counts the round
// trips: each time the conversation turns from what the client sent to what the server answers.
#include <QString>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class ProxyComAtraso {
public:
    ProxyComAtraso(int portaDoServidor, std::chrono::microseconds atrasoPorSentido);
    ~ProxyComAtraso();
    ProxyComAtraso(const ProxyComAtraso &) = delete;
    ProxyComAtraso &operator=(const ProxyComAtraso &) = delete;

    // Listens on a free loopback port; false with erro() when it cannot.
    bool iniciar();
    int porta() const { return m_porta; }
    QString erro() const { return m_erro; }
    long long idasEVoltas() const { return m_idasEVoltas.load(); }
    double atrasoMs() const { return m_atraso.count() / 1000.0; }

    struct Ligacao;

private:
    void aceitar();

    const int m_portaDoServidor;
    const std::chrono::microseconds m_atraso;
    int m_escuta = -1;
    int m_porta = 0;
    QString m_erro;
    std::atomic<bool> m_parar{false};
    std::atomic<long long> m_idasEVoltas{0};
    std::thread m_aceitacao;
    std::mutex m_mutex;
    std::list<std::unique_ptr<Ligacao>> m_ligacoes;
};
