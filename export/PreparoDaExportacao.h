#pragma once
// Where an export is written before it counts: a folder beside the base folder, on the same file system,
// named ".<base>.e-contas-incompleta-<n>" so that nobody takes it for a submission. The whole submission
// is written and checked there, the base folder's other files are linked in (they stay as they were),
// everything is synced to disk, and only then the two folders change places in one step. At every
// instant the base folder holds the earlier complete submission or the new complete one.
//
// The replaced content waits as ".<base>.e-contas-anterior-<n>" until the database has recorded the
// export; if that fails, the folders change places back. The next export into the same base removes
// what a killed export left beside it (and puts an earlier submission back if the base is missing). A
// lock file ".<base>.e-contas-trava", there while an export runs, keeps two exports from writing into one
// base at once.
//
// Where the folder around the base cannot be written (a file system's root, a folder of someone else), or
// the base holds a disk mounted inside it or tens of thousands of files (a home folder chosen by mistake),
// the submission is prepared inside the base instead and its files go in place one by one, the manifest
// removed first and written last: an interrupted export there leaves no manifest, and `verificar` says
// the folder is incomplete.
#include <QString>

class PreparoDaExportacao {
public:
    explicit PreparoDaExportacao(const QString &base);
    ~PreparoDaExportacao();
    PreparoDaExportacao(const PreparoDaExportacao &) = delete;
    PreparoDaExportacao &operator=(const PreparoDaExportacao &) = delete;

    // Where the submission is written: the same relative paths as under the base.
    const QString &pasta() const { return m_preparo; }
    const QString &base() const { return m_base; }
    // A text about the prepared folder told as the base folder ("Não há espaço ... .../RESUMO.pdf").
    QString noDestino(const QString &texto) const;

    // Puts the prepared submission in place of the base folder's.
    void publicar();
    // Once the database has recorded the export: the replaced content goes.
    void concluir();

private:
    void travar();
    void destravar() noexcept;
    void recuperarDeixados();
    void criarPreparo();
    void trocarPastas();
    void publicarPorArquivo();
    void desfazerPublicacao() noexcept;
    void removerPastasCriadas() noexcept;

    QString m_base;
    QString m_criadaAcima; // the highest folder of the base's path this export created, if any
    QString m_nome;        // the base folder's name
    QString m_vizinhos; // where the prepared and the replaced folders live (the base's parent, or the base)
    bool m_porArquivo = false;
    QString m_preparo;
    QString m_anterior; // the replaced content, after publicar()
    bool m_publicado = false;
    bool m_concluido = false;
    QString m_caminhoTrava;
    int m_trava = -1;
};
