#pragma once
// The history row of one operator action. A successful action writes its row with concluir() inside its
// own transaction, beside its stamp, so both commit or neither does. Any other ending is written after the
// action's transaction was rolled back, as a statement of its own: a refusal because another workstation
// holds the competence, a failure with its message, the operator's No, or a signal that ends the process
// (written by the signal's ending after its rollback). A SIGKILL leaves no row. Without the program's
// tables (TabelasProprias) nothing is written and the action runs as it always did.
#include "common/Falha.h"
#include "econtas/Historico.h"

#include <QDateTime>
#include <QString>

class RegistroDeAcao {
public:
    RegistroDeAcao(AcaoHistorico acao, QString competencia, QString operador);
    ~RegistroDeAcao();
    RegistroDeAcao(const RegistroDeAcao &) = delete;
    RegistroDeAcao &operator=(const RegistroDeAcao &) = delete;

    // The row of the concluded action, in the open transaction.
    void concluir(const DetalhesAcao &detalhes = {});
    // The operator answered No: the row says so when the action ends.
    void cancelar() { m_cancelada = true; }
    // What the row of an action that ends without its stamp says (a critique with blocking findings).
    void anotar(const QString &mensagem) { m_mensagem = mensagem; }

    // Runs the action and writes the row of how it ended, unless it concluded.
    template <typename F> auto executar(F &&acao) -> decltype(acao())
    {
        try {
            if constexpr (std::is_void_v<decltype(acao())>) {
                acao();
                terminar();
            } else {
                auto resultado = acao();
                terminar();
                return resultado;
            }
        } catch (const CompetenciaEmUso &f) {
            gravarAParte(ResultadoHistorico::Recusada, f.mensagem());
            throw;
        } catch (const Falha &f) {
            gravarAParte(ResultadoHistorico::Falhou, f.mensagem());
            throw;
        } catch (const Abortar &a) {
            gravarAParte(a.motivo().isEmpty() ? ResultadoHistorico::Cancelada : ResultadoHistorico::Falhou,
                         a.motivo());
            throw;
        }
    }

    // Writes the row of the action in progress when a signal ends the process (after the rollback).
    static void GravarInterrompidaPorSinal(const QString &mensagem);

private:
    void terminar();
    void gravar(ResultadoHistorico resultado, const DetalhesAcao &detalhes);
    void gravarAParte(ResultadoHistorico resultado, const QString &mensagem);

    AcaoHistorico m_acao;
    QString m_competencia;
    QString m_operador;
    QDateTime m_inicio;
    bool m_gravada = false;
    bool m_cancelada = false;
    QString m_mensagem;
    RegistroDeAcao *m_externa = nullptr; // the action this one runs inside (the export's Conferência)
};
